#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

// A file that is no document at all, cannot be read, or holds what the
// program does not read. Its text is what the box says below its heading: in
// the program's own words, and where the archive itself refused, what the
// archive reported.
class CDocumentFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The largest file taken for a document, and saved: 1 GiB. Opening a file of
// many elements takes under twice its size in memory (528 MiB peak at
// 930 MiB), so this bounds what opening a document takes to about 2 GiB.
constexpr std::uint64_t kMaxDocumentFileBytes = std::uint64_t{1} << 30;

// Refuses (CDocumentFileError), in plain words, a document whose text of
// `bytes` is larger than a file opening takes: it is not saved. Sizes are
// said in MiB.
void CheckSavedDocumentSize(std::uint64_t bytes);

// A file is read in blocks of this size.
constexpr std::size_t kDocumentBlockBytes = 64 * 1024;

// The place a message names: "line 12, element QELConfig/m_vBridge/item".
std::string DescribePlace(std::uint64_t line, const std::vector<std::string_view>& elements);

// A text of the file as a message shows it: valid UTF-8 whatever the file
// holds (U+FFFD for a byte that is not), control characters as blanks, and
// cut after `length` characters with "...".
std::string ShownText(std::string_view text, std::size_t length = 40);

class CDocumentTextBuffer;

// The text of a document, from an open file or from memory, read twice in
// blocks: first by the checks, which see each block as it comes, then by the
// archive. A file is never held whole in memory; its second reading gives
// the archive only what the first one checked.
class CDocumentText
{
public:
    // Refuses (CDocumentFileError) anything but a regular file or /dev/null,
    // and a file larger than kMaxDocumentFileBytes. The descriptor stays open.
    explicit CDocumentText(int fd);
    explicit CDocumentText(std::string_view text);
    ~CDocumentText();
    CDocumentText(const CDocumentText&) = delete;
    CDocumentText& operator=(const CDocumentText&) = delete;

    // The first reading: each block in turn, without a UTF-8 byte-order
    // mark. Refuses (CDocumentFileError) from the first block that shows it a
    // text that is UTF-16 or UTF-32 or holds NUL bytes, and then a file that
    // grows past kMaxDocumentFileBytes or cannot be read (in the system's
    // words).
    void Check(const std::function<void(std::string_view)>& take);
    // After Check: whether the file held nothing at all.
    bool IsEmpty() const { return m_nBytes == 0; }
    // The second reading, from the start: the same text as a stream buffer,
    // which refuses a file that is no longer what was checked.
    CDocumentTextBuffer& Reread();

private:
    friend class CDocumentTextBuffer;

    void Rewind();
    // The next block (empty at the end), read into m_vBlock after its first
    // byte, which keeps the last byte of the block before.
    std::string_view ReadBlock();

    int m_fd = -1;
    std::string_view m_text; // when not read from a file
    std::size_t m_nTextAt = 0;
    std::vector<char> m_vBlock;
    std::uint64_t m_nRead = 0;
    bool m_bEnd = false;
    std::uint64_t m_nReadLimit = 0;
    std::uint64_t m_nBytes = 0;
    std::size_t m_nSkip = 0; // of a byte-order mark
    std::vector<std::uint64_t> m_vBlockHashes;
    std::unique_ptr<CDocumentTextBuffer> m_pBuffer;
};

// The second reading of a document's text, for the archive's stream. Also
// tells where reading has got to, and gives the archive the text before it
// directly, for the runs of characters that it reads faster than a stream.
class CDocumentTextBuffer : public std::streambuf
{
public:
    explicit CDocumentTextBuffer(CDocumentText& text);

    // The line of the next character, from 1.
    std::uint64_t Line() const;
    // Marks the next character; MarkedLine() tells its line later. Lines are
    // counted only when asked for: most marks never are.
    void Mark();
    std::uint64_t MarkedLine() const;
    // The characters ready to be read, after reading on when there are
    // none: empty only at the end of the text.
    std::string_view Available();
    void Consume(std::size_t n) { gbump(static_cast<int>(n)); }
    // Passes over blanks (space, tab, line feed, carriage return).
    void SkipBlanks();
    // A stream takes an exception of its buffer as the end of its input:
    // this rethrows the error that ended it, if any.
    void RethrowError() const;

protected:
    int_type underflow() override;

private:
    // The lines of the text before `at`, a place in the block read last.
    std::uint64_t LinesBefore(const char* at) const;

    CDocumentText& m_text;
    std::size_t m_nBlock = 0;
    const char* m_pBlockStart = nullptr;
    std::uint64_t m_nLinesBefore = 0; // of the blocks before
    mutable const char* m_pCounted = nullptr;
    mutable std::uint64_t m_nCountedLines = 0; // before m_pCounted
    const char* m_pMark = nullptr; // in the block read last, unless counted
    bool m_bMarkCounted = true;
    std::uint64_t m_nMarkLine = 1;
    std::exception_ptr m_error;
};

// Tests put a failing read here; nullptr restores the system's read.
using DocumentReadFunction = ssize_t (*)(int fd, void* buffer, std::size_t size);
void SetDocumentReadFunction(DocumentReadFunction read);
