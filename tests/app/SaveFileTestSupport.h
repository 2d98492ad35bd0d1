#pragma once
// A scratch folder that an ordinary user (nobody) may reach, a document to
// save, and saves run in a child process as root or as that user.
#include "app/QELDoc.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace SaveTest
{
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline struct stat StatOf(const fs::path& path)
{
    struct stat st{};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

inline void Own(const fs::path& path, uid_t uid, gid_t gid, mode_t mode)
{
    ASSERT_EQ(::lchown(path.c_str(), uid, gid), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// Every file and link below a folder, by path relative to it (folders not listed).
inline std::set<std::string> FilesBelow(const fs::path& dir)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (!entry.is_directory() || entry.is_symlink())
            files.insert(entry.path().lexically_relative(dir).string());
    return files;
}

// Who saves: root, or nobody with the groups given.
struct User
{
    bool nobody = false;
    std::vector<gid_t> groups;
};

const char kPrevious[] = "previous contents\n";

// A child's exit status when it could not become the user asked for.
constexpr int kCannotSwitchUser = 3;

inline bool CouldNotSwitchUser(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == kCannotSwitchUser;
}

class SaveFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        m_root = fs::temp_directory_path() / ("qel-save-" + std::to_string(::getpid()));
        m_dir = m_root / name;
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ::chmod(m_root.c_str(), 0755);
        ::chmod(m_dir.c_str(), 0755);
        m_state = m_dir / "state";
        fs::create_directory(m_state);
        SetQELMessageBoxHandler([this](const wxString& text, long) {
            m_boxes.push_back(text);
            return wxOK;
        });
        m_doc = std::make_unique<CQELDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_doc->m_vBridge.push_back(std::make_shared<CBridge>(3, "saved by the test", kOneSpan, 5.0));
        m_doc->Modify(true);
        // The text every save of the document writes (the first save also
        // finalises its load models).
        const fs::path reference = m_root / (name + ".reference.qel");
        ASSERT_TRUE(m_doc->OnSaveDocument(reference.string()));
        ASSERT_TRUE(m_doc->OnSaveDocument(reference.string()));
        m_strNew = ReadText(reference);
        fs::remove(reference);
        m_doc->Modify(true);
    }
    void TearDown() override
    {
        SetQELMessageBoxHandler(nullptr);
        fs::remove_all(m_dir);
        std::error_code ignored;
        fs::remove(m_root, ignored); // once the last test's folder is gone
    }

    static bool IsRoot() { return ::geteuid() == 0; }

    // Runs `save` in a child process as `user`, with the user's own recovery
    // folder below the scratch folder. The child's exit status: 0 when the
    // save succeeded without a box (boxes go to stderr).
    template <class Save>
    int InChild(const User& user, mode_t mask, Save save)
    {
        if (user.nobody)
            Own(m_state, kNobody, kNoGroup, 0700);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::umask(mask);
            ::setenv("XDG_STATE_HOME", m_state.c_str(), 1);
            if (user.nobody &&
                (::setgroups(user.groups.size(), user.groups.data()) != 0 ||
                 ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0))
                ::_exit(kCannotSwitchUser);
            m_boxes.clear();
            const bool saved = save();
            for (const wxString& box : m_boxes)
                std::fprintf(stderr, "box: %s\n", box.utf8_str().data());
            std::fflush(nullptr);
            ::_exit(saved && m_boxes.empty() ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }

    bool Save(const fs::path& path) { return m_doc->OnSaveDocument(path.string()); }
    // The save of a forked child: the document's save without the busy
    // pointer, since the child shares the parent's display connection and a
    // request of its own would break the parent's.
    bool SaveInChild(const fs::path& path) { return m_doc->wxDocument::OnSaveDocument(path.string()); }

    fs::path m_root;
    fs::path m_dir;
    fs::path m_state;
    std::unique_ptr<CQELDoc> m_doc;
    std::string m_strNew;
    std::vector<wxString> m_boxes;
};
} // namespace SaveTest
