// A save that writes a file over in place, killed at any of its writes: the
// file then opens as the old or the new document whole, or is refused; the
// whole new document waits in a copy, which opening the file by any of its
// names points to. Documents of a few MiB, so that the file is written in
// several blocks, that differ in their first and last bridge.
#include "file/SaveFileIo.h"
#include "tests/app/SaveFileTestSupport.h"

#include <csignal>
#include <cstdlib>

using namespace SaveTest;

namespace
{
constexpr unsigned kBridges = 6000;

int g_killAt = 0;     // the in-place write the save dies at, counted from 1
int g_halvesDone = 0; // how much of that write is done before the kill: 0, 1 or 2 halves
int g_inPlaceWrites = 0;

ssize_t KillingWrite(ESaveWrite target, int fd, const void* data, size_t size, off_t offset)
{
    if (target != ESaveWrite::InPlace || ++g_inPlaceWrites < g_killAt)
        return ::pwrite(fd, data, size, offset);
    if (g_halvesDone > 0)
        ::pwrite(fd, data, size * g_halvesDone / 2, offset);
    ::kill(::getpid(), SIGKILL);
    return -1;
}

// The spans of the first and the last bridge tell the documents apart.
void AddBridges(CQELDoc& doc, double first, double last)
{
    for (unsigned i = 0; i < kBridges; ++i)
        doc.m_vBridge.push_back(std::make_shared<CBridge>(
            3 + i, "a bridge of the killed save", kOneSpan, i == 0 ? first : i + 1 == kBridges ? last : 25.0));
    doc.Modify(true);
}

struct Spans
{
    std::size_t count;
    double first;
    double last;
    bool operator==(const Spans& other) const
    {
        return count == other.count && first == other.first && last == other.last;
    }
};

Spans SpansOf(const CQELDoc& doc)
{
    return {doc.m_vBridge.size(), doc.m_vBridge[2]->GetSpanLength(), doc.m_vBridge.back()->GetSpanLength()};
}

std::vector<std::string> CopiesIn(const fs::path& dir)
{
    std::vector<std::string> copies;
    for (const std::string& name : FilesBelow(dir))
        if (name.find(".qelsave-") != std::string::npos && fs::path(name).extension() == ".qel")
            copies.push_back(name);
    return copies;
}

// Where the file's other name is: beside the name saved through, or in
// another folder.
struct OtherName
{
    const char* label;
    const char* path; // below the scratch folder
};

const OtherName kOtherNames[] = {
    {"InTheSameFolder", "a/other name.qel"},
    {"InAnotherFolder", "b/other name.qel"},
};

void PrintTo(const OtherName& c, std::ostream* os)
{
    *os << c.label;
}

class InPlaceSaveKilled : public SaveFixture, public testing::WithParamInterface<OtherName>
{
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        m_old = std::make_unique<CQELDoc>();
        ASSERT_TRUE(m_old->OnNewDocument());
        AddBridges(*m_old, 10.0, 20.0);
        AddBridges(*m_doc, 11.0, 21.0);
        m_doc->m_vBridge.erase(m_doc->m_vBridge.begin() + 2); // the fixture's own bridge
        m_oldSpans = SpansOf(*m_old);
        m_newSpans = SpansOf(*m_doc);
        const fs::path reference = m_dir / "reference.qel";
        ASSERT_TRUE(m_old->OnSaveDocument(reference.string()));
        m_strOld = ReadText(reference);
        ASSERT_TRUE(m_doc->OnSaveDocument(reference.string()));
        m_strNew = ReadText(reference);
        fs::remove(reference);
        ASSERT_EQ(m_strOld.size(), m_strNew.size());
        ASSERT_GT(m_strNew.size(), 2u << 20) << "a file of several blocks";
    }

    // Opens the file by `name`: the old or the new document whole, and a box
    // naming the copy of the new one unless the file holds it; or refused,
    // with a box naming the copy.
    void ExpectWholeOrRefused(const fs::path& name, const fs::path& copy)
    {
        m_boxes.clear();
        CQELDoc opened;
        const bool read = opened.OnOpenDocument(name.string());
        const wxString boxes = [&] {
            wxString all;
            for (const wxString& box : m_boxes)
                all += box + "\n";
            return all;
        }();
        const bool namesCopy = boxes.Find("\"" + copy.string() + "\"") != wxNOT_FOUND;
        if (!read)
        {
            EXPECT_TRUE(namesCopy) << "refused without naming the copy: " << boxes;
            return;
        }
        const Spans spans = SpansOf(opened);
        if (spans == m_newSpans)
        {
            EXPECT_TRUE(m_boxes.empty()) << boxes;
            return;
        }
        EXPECT_TRUE(spans == m_oldSpans) << "opened as neither document: " << spans.count << " bridges, "
                                         << spans.first << " ... " << spans.last;
        EXPECT_TRUE(namesCopy) << "the old document opened without naming the copy: " << boxes;
    }

    std::unique_ptr<CQELDoc> m_old;
    std::string m_strOld;
    Spans m_oldSpans{};
    Spans m_newSpans{};
};
} // namespace

TEST_P(InPlaceSaveKilled, LeavesTheOldOrTheNewDocumentOrARefusalNamingTheCopy)
{
    const fs::path path = m_dir / "a" / "doc.qel";
    const fs::path other = m_dir / GetParam().path;
    fs::create_directories(path.parent_path());
    fs::create_directories(other.parent_path());
    // The opens look where the saves put what they keep.
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::string oldState = state ? state : "";
    ::setenv("XDG_STATE_HOME", m_state.c_str(), 1);
    struct CRestoreState
    {
        std::string value;
        ~CRestoreState()
        {
            if (value.empty())
                ::unsetenv("XDG_STATE_HOME");
            else
                ::setenv("XDG_STATE_HOME", value.c_str(), 1);
        }
    } restoreState{oldState};
    int kills = 0;
    for (int killAt = 1;; ++killAt)
        for (const int halvesDone : {0, 1, 2})
        {
            SCOPED_TRACE(testing::Message() << "killed at in-place write " << killAt << " with " << halvesDone
                                            << " halves of it written");
            for (const std::string& name : FilesBelow(m_dir))
                fs::remove(m_dir / name);
            fs::create_directories(m_state);
            WriteText(path, m_strOld);
            fs::create_hard_link(path, other);
            const int status = InChild({}, 022, [&] {
                g_killAt = killAt;
                g_halvesDone = halvesDone;
                g_inPlaceWrites = 0;
                SetSaveWriteFunction(KillingWrite);
                return SaveInChild(path);
            });
            if (WIFEXITED(status))
            {
                ASSERT_EQ(WEXITSTATUS(status), 0) << "the save failed (its box is on stderr)";
                ASSERT_GE(kills, 9) << "the file was written in a few writes only";
                EXPECT_TRUE(ReadText(path) == m_strNew);
                return;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++kills;
            const auto copies = CopiesIn(m_dir);
            ASSERT_EQ(copies.size(), 1u) << "one copy of the new document";
            const fs::path copy = m_dir / copies[0];
            EXPECT_EQ(copy.parent_path(), path.parent_path()) << "beside the name saved through";
            ASSERT_TRUE(ReadText(copy) == m_strNew) << "the copy holds the whole new document";
            ExpectWholeOrRefused(path, copy);
            ExpectWholeOrRefused(other, copy);
            if (HasFailure())
                return;
        }
}

INSTANTIATE_TEST_SUITE_P(Names, InPlaceSaveKilled, testing::ValuesIn(kOtherNames),
                         [](const auto& info) { return std::string(info.param.label); });
