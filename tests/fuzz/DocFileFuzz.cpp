// Opens damaged copies of a document the program saved, one process each, and
// reports every copy that crashes the reader, takes more than the memory
// limit, or leaves neither the document open nor the error box shown with
// the previous document intact. Not part of the test suite; run by hand:
//   xvfb-run -a build/qel_doc_fuzz <work folder> [cases] [first seed]
// Failing copies are kept in the work folder as case-<seed>.qel.
#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "app/QELDoc.h"
#include "platform/MessageBox.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr long kMemoryLimitKB = 500 * 1024;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The worked example with a reference set that holds values, one that holds
// none, and a collection, so that every kind of element is in the file.
bool SaveSample(const fs::path& path)
{
    CQELDoc doc;
    if (!doc.OnNewDocument())
        return false;
    unsigned nSteps = 10;
    double dStep = 0.5;
    auto measured = std::make_shared<CCritValReferenceSet>(1, "Measured", doc.m_vBridgeSet[0],
                                                           doc.m_vLoadModelEnsemble[1]);
    measured->Analyze(false, &nSteps, &dStep);
    doc.m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(2, "Empty", doc.m_vBridgeSet[0],
                                                                   doc.m_vLoadModelEnsemble[0]));
    doc.m_vRefSet.push_back(measured);
    auto collection = std::make_shared<CReferenceCollection>(1, "Coll", false, 0.5, 20);
    collection->AddBridgeSet(doc.m_vBridgeSet[0]);
    collection->AddLoadModelEnsemble(doc.m_vLoadModelEnsemble[1]);
    collection->AddLoadModelEnsemble(doc.m_vLoadModelEnsemble[0]);
    doc.m_vRefCollection.push_back(collection);
    return doc.OnSaveDocument(path.string());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size())
    {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, next - at));
        at = next;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

const char* const kExtremes[] = {
    "-1", "-2", "0", "2147483648", "4294967295", "4294967296", "18446744073709551616", "1e400", "-1e400",
    "nan", "inf", "+200000000", "-200000000", "1e-400", "99999999999999999999999", "", "+1", "0x10",
};

class CMutator
{
public:
    explicit CMutator(unsigned seed) : m_rng(seed) {}

    std::string Mutate(std::string text)
    {
        const int rounds = 1 + Pick(3);
        for (int i = 0; i < rounds && !text.empty(); ++i)
            text = MutateOnce(std::move(text));
        return text;
    }

private:
    std::size_t Pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_rng); }

    std::string MutateOnce(std::string text)
    {
        std::vector<std::string> lines = Lines(text);
        switch (Pick(11))
        {
        case 0: // a byte flipped
            text[Pick(text.size())] ^= static_cast<char>(1 << Pick(8));
            return text;
        case 1: // cut off
            return text.substr(0, Pick(text.size()));
        case 2: // a line twice
        {
            const std::size_t i = Pick(lines.size());
            lines.insert(lines.begin() + static_cast<long>(i), lines[i]);
            return Join(lines);
        }
        case 3: // a line removed
            lines.erase(lines.begin() + static_cast<long>(Pick(lines.size())));
            return Join(lines);
        case 4: // two lines swapped
            std::swap(lines[Pick(lines.size())], lines[Pick(lines.size())]);
            return Join(lines);
        case 5: // a block of lines twice
        {
            const std::size_t from = Pick(lines.size());
            const std::size_t to = std::min(lines.size(), from + 1 + Pick(40));
            lines.insert(lines.begin() + static_cast<long>(to), lines.begin() + static_cast<long>(from),
                         lines.begin() + static_cast<long>(to));
            return Join(lines);
        }
        case 6: // a long run of whitespace
            return text.insert(Pick(text.size()), std::string(50000 + Pick(100000), Pick(2) ? ' ' : '\n'));
        case 7:
        case 8: // an attribute's value replaced: class and object ids, tracking, version
            return ReplaceAttribute(std::move(text));
        default: // a number replaced by an extreme, given leading zeros or a sign
            return ReplaceNumber(std::move(text));
        }
    }

    std::string ReplaceAttribute(std::string text)
    {
        std::size_t at = text.find("=\"", Pick(text.size()));
        if (at == std::string::npos)
            return text;
        at += 2;
        const std::size_t end = text.find('"', at);
        if (end == std::string::npos)
            return text;
        const bool bObject = at < text.size() && text[at] == '_';
        std::string value;
        switch (Pick(4))
        {
        case 0:
            value = std::to_string(Pick(20));
            break;
        case 1:
            value = kExtremes[Pick(std::size(kExtremes))];
            break;
        case 2:
            value = std::string(1 + Pick(1000), '0') + text.substr(at + (bObject ? 1 : 0), end - at - (bObject ? 1 : 0));
            break;
        default:
            value = std::to_string(static_cast<int>(Pick(8)) - 4);
        }
        return text.replace(at, end - at, (bObject ? "_" : "") + value);
    }

    std::string ReplaceNumber(std::string text)
    {
        std::size_t at = text.find_first_of("0123456789", Pick(text.size()));
        if (at == std::string::npos)
            return text;
        std::size_t end = at;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                     text[end] == 'e' || text[end] == '+' || text[end] == '-'))
            ++end;
        std::string number;
        switch (Pick(3))
        {
        case 0:
            number = std::string(1 + Pick(100000), '0') + text.substr(at, end - at);
            break;
        case 1:
            number = (Pick(2) ? "+" : "-") + text.substr(at, end - at);
            break;
        default:
            number = kExtremes[Pick(std::size(kExtremes))];
        }
        return text.replace(at, end - at, number);
    }

    std::mt19937 m_rng;
};

std::size_t AllocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// In the child: 0 when the copy opened, 1 when it was refused with one box
// and the document open before kept, else 3. The box's reason is appended to
// `reasons`.
int OpenCopy(const fs::path& path, const fs::path& reasons, std::string& reason)
{
    std::vector<wxString> boxes;
    SetQELMessageBoxHandler([&](const wxString& text, long) {
        boxes.push_back(text);
        return wxOK;
    });
    CQELDoc doc;
    doc.OnNewDocument();
    const bool bOpened = doc.OnOpenDocument(path.string());
    // The box below its heading, on one line.
    wxString text = boxes.empty() ? wxString("opened") : boxes[0].AfterFirst('\n');
    text.Replace("\n", " | ");
    reason = text.utf8_string();
    std::ofstream(reasons, std::ios::app) << reason << "\n";
    if (bOpened)
        return boxes.empty() ? 0 : 3;
    const bool bBox = boxes.size() == 1 && boxes[0].StartsWith("Problem loading file.");
    const bool bKept = doc.m_vBridge.size() == 2 && doc.m_vLoadModelEnsemble.size() == 5;
    if (!bBox || !bKept)
        std::fprintf(stderr, "box %zu: %s\n", boxes.size(), boxes.empty() ? "" : boxes[0].utf8_str().data());
    return bBox && bKept ? 1 : 3;
}

// Runs one copy in a process of its own; a text for the report, empty when it passed.
std::string RunCase(const fs::path& path, const fs::path& reasons)
{
    const pid_t pid = ::fork();
    if (pid == 0)
    {
#if !defined(__SANITIZE_ADDRESS__)
        // Far above the limit, so that a runaway read ends here rather than
        // taking the machine's memory; the limit itself is checked below.
        const rlimit limit{4ul << 30, 4ul << 30};
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        // A first read of the sample sets up what the archive keeps for good,
        // so that what a refused copy leaves behind can be told apart: the
        // archive keeps no hold of an object whose read it abandons.
        std::string reason;
        OpenCopy(path.parent_path() / "sample.qel", path.parent_path() / "warm-up.txt", reason);
        const std::size_t before = AllocatedBytes();
        const int result = OpenCopy(path, reasons, reason);
        const std::size_t after = AllocatedBytes();
        if (after > before)
            std::ofstream(path.parent_path() / "leaks.txt", std::ios::app)
                << path.filename().string() << " " << after - before << " " << reason << "\n";
        std::fflush(nullptr);
        ::_exit(result == 3 ? 3 : 0);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (usage.ru_maxrss > kMemoryLimitKB)
        return std::to_string(usage.ru_maxrss / 1024) + " MiB";
    return {};
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <work folder> [cases] [first seed]\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    const unsigned cases = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 3000;
    const unsigned first = argc > 3 ? static_cast<unsigned>(std::stoul(argv[3])) : 1;
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    fs::create_directories(dir);
    const fs::path sample = dir / "sample.qel";
    const fs::path reasons = dir / "reasons.txt";
    if (!SaveSample(sample) || !RunCase(sample, reasons).empty())
    {
        std::fprintf(stderr, "the sample document does not save and open\n");
        return 2;
    }
    const std::string original = ReadText(sample);
    unsigned failures = 0;
    for (unsigned seed = first; seed < first + cases; ++seed)
    {
        const fs::path path = dir / ("case-" + std::to_string(seed) + ".qel");
        WriteText(path, CMutator(seed).Mutate(original));
        const std::string result = RunCase(path, reasons);
        if (result.empty())
            fs::remove(path);
        else
        {
            ++failures;
            std::printf("seed %u: %s\n", seed, result.c_str());
            std::fflush(stdout);
        }
    }
    std::printf("%u of %u cases failed\n", failures, cases);
    wxEntryCleanup();
    return failures == 0 ? 0 : 1;
}
