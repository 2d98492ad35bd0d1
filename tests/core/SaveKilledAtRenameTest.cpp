// A save killed as it renames its whole new file over the old one: the new
// document is named when the file is next opened, as a copy that a save kept.
#include "file/SaveCopies.h"
#include "file/SaveFile.h"
#include "tests/core/SaveFolderFixture.h"

#include <csignal>
#include <cstddef>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace SaveFolderTest;

namespace
{
// The process dies at its first renameat(2), the call that puts a save's new
// file in place; renameat2(2) and the rest go on.
bool KillAtRename()
{
#if defined(__x86_64__)
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
#else
    return false;
#endif
}

struct RenameKill
{
    const char* label;
    bool existing;
    bool unnamedFiles;
};

const RenameKill kRenameKills[] = {
    {"ReplacingAFile", true, true},
    {"ReplacingAFileWithoutUnnamedFiles", true, false},
    {"MakingANewFile", false, true},
};

void PrintTo(const RenameKill& c, std::ostream* os)
{
    *os << c.label;
}

class SaveKilledAtRename : public SaveFolder, public testing::WithParamInterface<RenameKill>
{
};
} // namespace

TEST_P(SaveKilledAtRename, LeavesTheNewDocumentWhereTheOpenNamesIt)
{
    const RenameKill& c = GetParam();
    const fs::path path = m_dir / "doc.qel";
    if (c.existing)
        WriteText(path, "old text\n");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
    {
        SetUnnamedFilesAllowed(c.unnamedFiles);
        if (!KillAtRename())
            ::_exit(3);
        CSaveFile(path.string()).Save("new text\n");
        ::_exit(0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "cannot install a system-call filter here";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << "the save was not killed at its rename";
    if (c.existing)
    {
        EXPECT_EQ(ReadText(path), "old text\n");
    }

    const std::vector<std::string> kept = FindKeptCopies(path.string());
    ASSERT_EQ(kept.size(), 1u) << "the whole new document is named";
    EXPECT_EQ(ReadText(kept[0]), "new text\n");
    EXPECT_EQ(fs::path(kept[0]).extension(), ".qel") << "a file the program opens";
    EXPECT_EQ(DocumentOfCopy(kept[0]), path.string());
    for (const std::string& name : FilesIn(m_dir))
        EXPECT_NE(fs::path(name).extension(), ".tmp") << name;

    // The next save of that text puts it in place and removes the copy.
    CSaveFile(path.string()).Save("new text\n");
    EXPECT_EQ(FilesIn(m_dir), std::set<std::string>{"doc.qel"});
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveKilledAtRename, testing::ValuesIn(kRenameKills),
                         [](const auto& info) { return std::string(info.param.label); });
