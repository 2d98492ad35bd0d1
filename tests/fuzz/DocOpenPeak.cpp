// Opens one file as a document, as File Open does, and prints the peak
// memory of the process: the largest files a user may open are to take
// little more than their size. Not part of the test suite; run by hand:
//   xvfb-run -a build/qel_doc_open_peak <file>
// or writes a large sound document of about the size asked for, to open:
//   xvfb-run -a build/qel_doc_open_peak --make <kind> <MiB> <file>
// where kind is "bridges" (many small elements), "loads" (models of many
// axles) or "blanks" (a new document padded with blank lines).
#include "app/QELDoc.h"
#include "platform/MessageBox.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace
{
long PeakKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool Make(const std::string& kind, std::uintmax_t bytes, const fs::path& path)
{
    CQELDoc doc;
    if (!doc.OnNewDocument())
        return false;
    if (kind == "blanks")
    {
        if (!doc.OnSaveDocument(path.string()))
            return false;
        const std::uintmax_t size = fs::file_size(path);
        std::string text;
        {
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::size_t at = text.rfind("</boost_serialization>");
        std::ofstream out(path, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(at));
        const std::string line(4095, ' ');
        for (std::uintmax_t n = size; n + 4096 <= bytes; n += 4096)
            out << line << '\n';
        out << text.substr(at);
        return static_cast<bool>(out);
    }
    // Elements are added in rounds until the saved file holds the size
    // asked, then the last ones that go beyond it are taken off.
    const bool bBridges = kind == "bridges";
    const auto count = [&] { return bBridges ? doc.m_vBridge.size() : doc.m_vLoadModel.size(); };
    for (;;)
    {
        if (!doc.OnSaveDocument(path.string()))
            return false;
        const std::uintmax_t size = fs::file_size(path);
        const std::uintmax_t each = size / (count() + 1);
        if (size > bytes)
        {
            const std::size_t excess = (size - bytes) / each + 1;
            if (bBridges)
                doc.m_vBridge.resize(doc.m_vBridge.size() - excess);
            else
                doc.m_vLoadModel.resize(doc.m_vLoadModel.size() - excess);
            continue;
        }
        if (size + 2 * each > bytes)
            return true;
        const std::uintmax_t add = std::max<std::uintmax_t>(1, (bytes - size) / each * 9 / 10);
        for (std::uintmax_t i = 0; i < add; ++i)
        {
            if (bBridges)
                doc.m_vBridge.push_back(std::make_shared<CBridge>(++doc.m_nBridges, "Bridge", kThreeSpan, 12.5 + i));
            else
            {
                auto model = std::make_shared<CLoadModel>(++doc.m_nLoadModels, "Axles");
                for (int axle = 0; axle < 200; ++axle)
                    model->AddPointLoad(100.0 + axle, 1.5 * axle);
                model->Finalize();
                doc.m_vLoadModel.push_back(model);
            }
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    const bool bMake = argc == 5 && std::strcmp(argv[1], "--make") == 0;
    if (argc != 2 && !bMake)
    {
        std::fprintf(stderr, "usage: %s <file>\n       %s --make bridges|loads|blanks <MiB> <file>\n", argv[0],
                     argv[0]);
        return 2;
    }
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxString box;
    SetQELMessageBoxHandler([&](const wxString& text, long) {
        box = text;
        return wxOK;
    });
    if (bMake)
    {
        const bool made = Make(argv[2], std::stoull(argv[3]) << 20, argv[4]);
        std::printf("%s: %s, %ju bytes\n", argv[4], made ? "written" : "not written",
                    made ? fs::file_size(argv[4]) : 0);
        return made ? 0 : 1;
    }
    const long before = PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    bool bOpened = false;
    {
        CQELDoc doc;
        bOpened = doc.OnOpenDocument(argv[1]);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long peak = PeakKiB();
    const double size = static_cast<double>(fs::file_size(argv[1]));
    std::printf("%s: %s in %.2f s; file %.1f MiB, peak %.1f MiB before, %.1f MiB after (%.2f x the file above "
                "the start)\n",
                argv[1], bOpened ? "opened" : "refused", seconds, size / (1 << 20), before / 1024.0, peak / 1024.0,
                (peak - before) * 1024.0 / size);
    if (!box.empty())
        std::printf("  %s\n", box.utf8_str().data());
    wxEntryCleanup();
    return 0;
}
