// One limit on a document file's size for save and open: what save writes,
// open takes, and a larger document is refused before anything is written.
#include "file/DocumentText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace
{
// Whether a file of `bytes` is taken for reading; the file is sparse, so
// that nothing of its size is written.
bool OpenTakes(std::uint64_t bytes)
{
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    const int fd = ::fileno(file);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(bytes)), 0);
    bool bTaken = true;
    try
    {
        CDocumentText text(fd);
    }
    catch (const CDocumentFileError&)
    {
        bTaken = false;
    }
    std::fclose(file);
    return bTaken;
}

bool SaveTakes(std::uint64_t bytes)
{
    try
    {
        CheckSavedDocumentSize(bytes);
        return true;
    }
    catch (const CDocumentFileError&)
    {
        return false;
    }
}
} // namespace

TEST(DocumentFileSize, SaveWritesWhatOpenTakes)
{
    const struct
    {
        const char* name;
        std::uint64_t bytes;
        bool bTaken;
    } kCases[] = {
        {"a new document", 7000, true},
        // Four sets of 10,000 three-span bridges analysed with four ensembles.
        {"the largest reference collection", std::uint64_t{522} << 20, true},
        {"the limit", kMaxDocumentFileBytes, true},
        {"past the limit", kMaxDocumentFileBytes + 1, false},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(SaveTakes(c.bytes), c.bTaken) << c.name;
        EXPECT_EQ(OpenTakes(c.bytes), c.bTaken) << c.name;
    }
}

TEST(DocumentFileSize, SaveRefusesInPlainWords)
{
    try
    {
        CheckSavedDocumentSize(kMaxDocumentFileBytes + (std::uint64_t{100} << 20));
        FAIL() << "not refused";
    }
    catch (const CDocumentFileError& e)
    {
        EXPECT_STREQ(e.what(), "The document was not saved: its file would hold 1124 MiB, more than the 1024 MiB a QEL "
                               "document may hold. Remove some bridges, sets or reference sets and save again.");
    }
}
