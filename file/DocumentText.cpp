/*
 * Reads a document's text twice, block by block, from an open file or from memory. Check reads
 * from the start, counts the bytes, keeps a digest of each file block, drops a UTF-8 byte-order
 * mark, refuses wide or binary text and hands each block to its callback. Reread rewinds, caps
 * reading at the bytes Check saw and returns a CDocumentTextBuffer that reads the same blocks
 * again, comparing each digest and throwing if they differ. The buffer counts lines lazily and
 * keeps its own exception for RethrowError. The other functions word the file's text, places and
 * sizes for messages.
 */
#include "file/DocumentText.h"

#include "file/ArchiveScanText.h"
#include "file/BlockDigest.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Null means ReadSome calls ::read; only SetDocumentReadFunction changes it.
DocumentReadFunction g_read = nullptr;

[[noreturn]] void RefuseReadError(int error)
{
    throw CDocumentFileError(std::string("The file could not be read: ") + std::strerror(error) + ".");
}

[[noreturn]] void RefuseTooLarge()
{
    throw CDocumentFileError("This file is too large to be a QEL document: it holds more than " +
                             std::to_string(kMaxDocumentFileBytes >> 20) + " MiB.");
}

[[noreturn]] void RefuseNotADocument(const char* what)
{
    throw CDocumentFileError(std::string("This is not a QEL document: it is ") + what + ".");
}

// The empty file every system has: it opens as a document without elements.
bool IsDevNull(const struct stat& file)
{
    // Compares device numbers with /dev/null's own; if /dev/null cannot be stat'ed, the file is
    // not taken as it.
    struct stat null
    {
    };
    return S_ISCHR(file.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
           null.st_rdev == file.st_rdev;
}

const char* NotRegularFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder, not a regular file";
    if (S_ISFIFO(mode))
        return "a pipe, not a regular file";
    if (S_ISSOCK(mode))
        return "a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a regular file";
    return "not a regular file";
}

// Retries only on EINTR; any other failure returns -1 with errno left for the caller.
ssize_t ReadSome(int fd, char* buffer, std::size_t size)
{
    for (;;)
    {
        const ssize_t n = g_read ? g_read(fd, buffer, size) : ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps, so a text shorter than the prefix compares unequal and gives false.
    return text.substr(0, prefix.size()) == prefix;
}

// The length of a UTF-8 byte-order mark at the start of the text, which is
// passed over; refuses text in wider characters, told by their mark or by the
// zeros next to the first character.
std::size_t ByteOrderMark(std::string_view text)
{
    if (StartsWith(text, "\xEF\xBB\xBF"))
        return 3;
    // The four-byte marks are tested before the two-byte ones: FF FE is also how FF FE 00 00
    // begins.
    if (StartsWith(text, std::string_view("\xFF\xFE\0\0", 4)) || StartsWith(text, std::string_view("\0\0\xFE\xFF", 4)))
        RefuseNotADocument("UTF-32 text");
    if (StartsWith(text, "\xFF\xFE") || StartsWith(text, "\xFE\xFF"))
        RefuseNotADocument("UTF-16 text");
    // A non-zero byte followed by three zeros is one character in the little-endian layout; the
    // next test is the big-endian layout.
    if (text.size() >= 4 && text[0] != '\0' && text.substr(1, 3) == std::string_view("\0\0\0", 3))
        RefuseNotADocument("UTF-32 text");
    if (text.size() >= 4 && text.substr(0, 3) == std::string_view("\0\0\0", 3) && text[3] != '\0')
        RefuseNotADocument("UTF-32 text");
    // Exactly one of the first two bytes being zero marks UTF-16 without a mark. A single NUL is
    // left to Check's binary test.
    if (text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0'))
        RefuseNotADocument("UTF-16 text");
    return 0;
}
} // namespace

// `length` counts characters, not bytes.
std::string ShownText(std::string_view text, std::size_t length)
{
    std::string shown;
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size() && n < length; ++n)
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The length of a well-formed sequence starting here, or 0.
        std::size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                                            : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        for (std::size_t i = 1; i < size; ++i)
        {
            // A byte past the end reads as 0, which fails every range, so a cut-off sequence
            // becomes U+FFFD.
            const auto c = static_cast<unsigned char>(i < text.size() - at ? text[at + i] : 0);
            const bool bSecond = i == 1;
            // The narrower second-byte ranges reject overlong forms (E0, F0), surrogates (ED) and
            // code points above U+10FFFF (F4).
            const unsigned char low = bSecond && lead == 0xE0 ? 0xA0 : bSecond && lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = bSecond && lead == 0xED ? 0x9F : bSecond && lead == 0xF4 ? 0x8F : 0xBF;
            if (c < low || c > high)
                size = 0;
        }
        if (size == 0)
        {
            shown += "\xEF\xBF\xBD";
            // Only the bad lead byte is passed over, so the bytes after it are tried again as
            // leads.
            ++at;
        }
        else if (size == 1 && (lead < 0x20 || lead == 0x7F))
        {
            shown += ' ';
            ++at;
        }
        else
        {
            shown.append(text.substr(at, size));
            at += size;
        }
    }
    // "..." is added only when text is left unshown: ShownText("abcdef", 3) gives "abc...".
    return at < text.size() ? shown + "..." : shown;
}

void CheckSavedDocumentSize(std::uint64_t bytes)
{
    if (bytes <= kMaxDocumentFileBytes)
        return;
    // In MiB (2^20 bytes), rounded up: a file just past the limit does not
    // read as the limit itself.
    const auto mib = [](std::uint64_t n) { return std::to_string((n + (1 << 20) - 1) >> 20); };
    throw CDocumentFileError("The document was not saved: its file would hold " + mib(bytes) + " MiB, more than the " +
                             mib(kMaxDocumentFileBytes) + " MiB a QEL document may hold. Remove some bridges, sets "
                             "or reference sets and save again.");
}

std::string DescribePlace(std::uint64_t line, const std::vector<std::string_view>& elements)
{
    // The outermost two and the innermost four name the place well enough.
    constexpr std::size_t kOuter = 2;
    constexpr std::size_t kInner = 4;
    std::string place = "line " + std::to_string(line);
    if (elements.empty())
        return place;
    place += ", element ";
    // With 8 elements, 0 and 1 are shown, then ".../", then i jumps to 4 and 4 to 7 follow. With 6
    // or fewer, all are shown.
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        if (i == kOuter && elements.size() > kOuter + kInner)
        {
            place += ".../";
            i = elements.size() - kInner;
        }
        place += ShownText(elements[i], 64);
        if (i + 1 < elements.size())
            place += '/';
    }
    return place;
}

CDocumentText::CDocumentText(int fd) : m_fd(fd)
{
    struct stat file
    {
    };
    if (::fstat(fd, &file) != 0)
        RefuseReadError(errno);
    if (!S_ISREG(file.st_mode))
    {
        // For /dev/null, m_vBlock stays empty, so ReadBlock takes the memory branch over an empty
        // m_text.
        if (!IsDevNull(file))
            RefuseNotADocument(NotRegularFile(file.st_mode));
        m_fd = -1; // read as an empty text
    }
    else if (file.st_size < 0 || static_cast<std::uint64_t>(file.st_size) > kMaxDocumentFileBytes)
        RefuseTooLarge();
    else
        m_vBlock.resize(kDocumentBlockBytes + 1);
}

CDocumentText::CDocumentText(std::string_view text) : m_text(text) {}

CDocumentText::~CDocumentText() = default;

// For memory text, only the offsets reset; a file must also seek back to 0.
void CDocumentText::Rewind()
{
    m_nTextAt = 0;
    m_nRead = 0;
    m_bEnd = false;
    if (m_fd >= 0 && ::lseek(m_fd, 0, SEEK_SET) != 0)
        RefuseReadError(errno);
}

std::string_view CDocumentText::ReadBlock()
{
    if (m_vBlock.empty())
    {
        // Memory text is handed out as slices of m_text itself, without copying.
        const std::string_view block = m_text.substr(m_nTextAt, kDocumentBlockBytes);
        m_nTextAt += block.size();
        return block;
    }
    // Full blocks, however many reads each takes, so that both readings cut
    // the file into the same blocks; the second reads no further than the
    // first.
    const std::size_t size =
        static_cast<std::size_t>(std::min<std::uint64_t>(kDocumentBlockBytes, m_nReadLimit - m_nRead));
    std::size_t used = 0;
    while (used < size && !m_bEnd)
    {
        const ssize_t n = ReadSome(m_fd, m_vBlock.data() + 1 + used, size - used);
        if (n < 0)
            RefuseReadError(errno);
        // m_bEnd stays set, so later calls return an empty block without reading again.
        m_bEnd = n == 0;
        used += static_cast<std::size_t>(n);
    }
    m_nRead += used;
    return {m_vBlock.data() + 1, used};
}

void CDocumentText::Check(const std::function<void(std::string_view)>& take)
{
    Rewind();
    m_nReadLimit = kMaxDocumentFileBytes + kDocumentBlockBytes;
    m_nBytes = 0;
    m_nSkip = 0;
    m_vBlockHashes.clear();
    for (std::string_view block = ReadBlock(); !block.empty(); block = ReadBlock())
    {
        // Tested before adding, so only the first block is treated as first. m_nBytes keeps the
        // mark's bytes in the count.
        const bool bFirst = m_nBytes == 0;
        m_nBytes += block.size();
        if (m_nBytes > kMaxDocumentFileBytes)
            RefuseTooLarge(); // it has grown since it was opened
        // Only a file gets digests: memory text cannot change between the readings.
        if (m_fd >= 0)
            m_vBlockHashes.push_back(BlockDigest(block));
        if (bFirst)
        {
            m_nSkip = ByteOrderMark(block);
            block.remove_prefix(m_nSkip);
        }
        if (block.find('\0') != std::string_view::npos)
            RefuseNotADocument("binary data, not text");
        take(block);
    }
}

// Replaces any earlier buffer; the reference holds until the next Reread or until this object
// goes.
CDocumentTextBuffer& CDocumentText::Reread()
{
    Rewind();
    m_nReadLimit = m_nBytes;
    m_pBuffer = std::make_unique<CDocumentTextBuffer>(*this);
    return *m_pBuffer;
}

CDocumentTextBuffer::CDocumentTextBuffer(CDocumentText& text) : m_text(text) {}

std::streambuf::int_type CDocumentTextBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    try
    {
        if (m_pBlockStart)
        {
            // A mark in the block about to go is counted while it is here.
            if (!m_bMarkCounted)
                m_nMarkLine = MarkedLine();
            m_bMarkCounted = true;
            // The new block's line count starts where the old block's end was.
            m_nLinesBefore = LinesBefore(egptr());
        }
        const bool bFile = m_text.m_fd >= 0;
        if (bFile && m_nBlock == m_text.m_vBlockHashes.size())
            return traits_type::eof(); // what was checked ends here, whatever has come since
        // With eback at m_vBlock[0], the last character of the previous block can be put back.
        // Memory text can be put back to its start.
        if (bFile && m_nBlock > 0)
            m_text.m_vBlock[0] = *(egptr() - 1); // kept for a character put back
        std::string_view block = m_text.ReadBlock();
        if (bFile && BlockDigest(block) != m_text.m_vBlockHashes[m_nBlock])
            throw CDocumentFileError("The file was changed by another program while it was read.");
        if (block.empty())
            return traits_type::eof();
        // The mark is dropped from the first block only, as in Check. If nothing is left, the
        // recursive call reads on.
        if (m_nBlock++ == 0)
            block.remove_prefix(m_text.m_nSkip);
        char* start = const_cast<char*>(block.data());
        m_pBlockStart = start;
        m_pCounted = start;
        m_nCountedLines = m_nLinesBefore;
        setg(bFile ? m_text.m_vBlock.data() : const_cast<char*>(m_text.m_text.data()), start, start + block.size());
        return underflow();
    }
    catch (...)
    {
        // A stream catches its buffer's exceptions, so the error is kept for RethrowError and then
        // rethrown.
        m_error = std::current_exception();
        throw;
    }
}

std::uint64_t CDocumentTextBuffer::Line() const
{
    const char* at = gptr();
    // Before any block, or at the kept byte before it, the line is the block's first.
    if (!m_pBlockStart || at < m_pBlockStart)
        return 1 + m_nLinesBefore;
    return 1 + LinesBefore(at);
}

void CDocumentTextBuffer::Mark()
{
    m_pMark = gptr();
    // The line is taken now only where the mark is outside the current block; otherwise it is
    // counted when asked or when the block goes.
    m_bMarkCounted = !m_pBlockStart || m_pMark < m_pBlockStart;
    if (m_bMarkCounted)
        m_nMarkLine = 1 + m_nLinesBefore;
}

std::uint64_t CDocumentTextBuffer::MarkedLine() const
{
    return m_bMarkCounted ? m_nMarkLine : 1 + LinesBefore(m_pMark);
}

std::uint64_t CDocumentTextBuffer::LinesBefore(const char* at) const
{
    // Counted on from where the last count stopped: reading goes forward.
    if (at < m_pCounted)
    {
        m_pCounted = m_pBlockStart;
        m_nCountedLines = m_nLinesBefore;
    }
    m_nCountedLines += archive_check::CountLines({m_pCounted, static_cast<std::size_t>(at - m_pCounted)});
    m_pCounted = at;
    return m_nCountedLines;
}

std::string_view CDocumentTextBuffer::Available()
{
    // underflow is called directly here, so its exceptions reach the caller.
    if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof()))
        return {};
    return {gptr(), static_cast<std::size_t>(egptr() - gptr())};
}

void CDocumentTextBuffer::SkipBlanks()
{
    for (std::string_view rest = Available(); !rest.empty(); rest = Available())
    {
        // Blocks are passed in turn until one holds a character that is not blank.
        const std::size_t blanks = archive_check::SkipBlanks(rest, 0);
        Consume(blanks);
        if (blanks < rest.size())
            return;
    }
}

void CDocumentTextBuffer::RethrowError() const
{
    if (m_error)
        std::rethrow_exception(m_error);
}

void SetDocumentReadFunction(DocumentReadFunction read)
{
    // Applies to every later ReadSome call.
    g_read = read;
}
