#include "file/DocumentSizeArchive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_oarchive.ipp>
#include <boost/archive/impl/xml_oarchive_impl.ipp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <locale>
#include <streambuf>
#include <string_view>

class CCountingStream::CBuffer : public std::streambuf
{
public:
    CBuffer() { setp(m_buffer, m_buffer + sizeof m_buffer); }

    std::uint64_t Bytes() const { return m_nBytes + static_cast<std::uint64_t>(pptr() - pbase()); }

protected:
    int_type overflow(int_type c) override
    {
        m_nBytes += static_cast<std::uint64_t>(pptr() - pbase());
        setp(m_buffer, m_buffer + sizeof m_buffer);
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            ++m_nBytes;
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char_type*, std::streamsize n) override
    {
        m_nBytes += static_cast<std::uint64_t>(n);
        return n;
    }

private:
    char m_buffer[256];
    std::uint64_t m_nBytes = 0;
};

CCountingStream::CCountingStream() : m_pBuffer(std::make_unique<CBuffer>()), m_stream(m_pBuffer.get())
{
    // As the document's text is written.
    m_stream.imbue(std::locale::classic());
}

CCountingStream::~CCountingStream() = default;

std::uint64_t CCountingStream::Bytes()
{
    return m_pBuffer->Bytes();
}

namespace
{
// The length of a text as the archive writes it, with XML's five characters
// escaped.
std::size_t EscapedLength(std::string_view text)
{
    std::size_t length = text.size();
    for (const char c : text)
        switch (c)
        {
        case '<':
        case '>':
            length += 3; // "&lt;", "&gt;"
            break;
        case '&':
            length += 4; // "&amp;"
            break;
        case '"':
        case '\'':
            length += 5; // "&quot;", "&apos;"
            break;
        default:
            break;
        }
    return length;
}
} // namespace

CDocumentSizeArchive::CDocumentSizeArchive()
    : xml_oarchive_impl<CDocumentSizeArchive>(CCountingStream::Stream(), boost::archive::no_header)
{
    init(); // the header, as Boost's archive writes it when made
}

CDocumentSizeArchive::~CDocumentSizeArchive() = default;

std::uint64_t CDocumentSizeArchive::Bytes()
{
    if (!m_bEnded)
        windup(); // the end tag, as Boost's archive writes it when destroyed
    m_bEnded = true;
    CCountingStream::Stream().flush();
    // And the line feed that Boost's writer of primitives ends the text with
    // when it is destroyed.
    return m_nBytes + CCountingStream::Bytes() + 1;
}

void CDocumentSizeArchive::put(const char* text)
{
    m_nBytes += std::strlen(text);
}

void CDocumentSizeArchive::save(const char* text)
{
    m_nBytes += EscapedLength(text);
}

void CDocumentSizeArchive::save(const std::string& text)
{
    m_nBytes += EscapedLength(text);
}

void CDocumentSizeArchive::save(double value)
{
    if (!std::isfinite(value))
    {
        xml_oarchive_impl<CDocumentSizeArchive>::save(value);
        return;
    }
    // Boost writes a real in scientific form with max_digits10 digits after
    // the point, as printf's "%.17e" does and so does to_chars.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                      std::numeric_limits<double>::max_digits10);
    m_nBytes += static_cast<std::uint64_t>(result.ptr - text);
}

void CDocumentSizeArchive::CountInteger(long long value)
{
    char text[24];
    m_nBytes += static_cast<std::uint64_t>(std::to_chars(text, text + sizeof text, value).ptr - text);
}

void CDocumentSizeArchive::CountInteger(unsigned long long value)
{
    char text[24];
    m_nBytes += static_cast<std::uint64_t>(std::to_chars(text, text + sizeof text, value).ptr - text);
}

namespace boost::archive
{
template class detail::archive_serializer_map<CDocumentSizeArchive>;
template class basic_xml_oarchive<CDocumentSizeArchive>;
template class xml_oarchive_impl<CDocumentSizeArchive>;
} // namespace boost::archive
