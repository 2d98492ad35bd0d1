#pragma once
// A scratch folder for saves of the document file, and what the tests read
// of it; each test leaves the save's seams as it found them.
#include "file/SaveFileIo.h"
#include "file/SaveFileNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <cerrno>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace SaveFolderTest
{
namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The names in a folder.
inline std::set<std::string> FilesIn(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

class SaveFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        m_dir = fs::temp_directory_path() / ("qel-core-save-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        SetSaveWriteFunction(nullptr);
        SetUnnamedFilesAllowed(true);
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
};
// A scratch folder whose saves keep their recovery folder and notes in it.
class SaveFolderWithState : public SaveFolder
{
protected:
    void SetUp() override
    {
        SaveFolder::SetUp();
        const char* state = std::getenv("XDG_STATE_HOME");
        m_strState = state ? state : "";
        ::setenv("XDG_STATE_HOME", (m_dir / "state").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_strState.empty())
            ::unsetenv("XDG_STATE_HOME");
        else
            ::setenv("XDG_STATE_HOME", m_strState.c_str(), 1);
        SaveFolder::TearDown();
    }

    std::string m_strState;
};

// Writing over the file fails, and so does putting it back: the save keeps
// its copy, as one killed while it writes in place does.
inline ssize_t DamagingWrite(ESaveWrite target, int fd, const void* data, size_t size, off_t offset)
{
    if (target == ESaveWrite::InPlace || target == ESaveWrite::Restore)
    {
        errno = EIO;
        return -1;
    }
    return ::pwrite(fd, data, size, offset);
}
} // namespace SaveFolderTest
