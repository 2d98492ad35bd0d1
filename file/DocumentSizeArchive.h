#pragma once
#include <boost/archive/xml_oarchive.hpp>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>

// A stream that only counts what is written to it.
class CCountingStream
{
public:
    CCountingStream();
    ~CCountingStream();
    CCountingStream(const CCountingStream&) = delete;
    CCountingStream& operator=(const CCountingStream&) = delete;

    std::ostream& Stream() { return m_stream; }
    std::uint64_t Bytes();

private:
    class CBuffer;
    std::unique_ptr<CBuffer> m_pBuffer;
    std::ostream m_stream;
};

// The XML output archive of a document file that writes nothing: it counts
// the bytes Boost's own archive writes for the same objects, header and end
// tag included. Tags, indents, escaped texts and numbers are counted without
// formatting them, so that a document's file size is known to the byte in a
// small part of the time its text takes to write, and in no memory but the
// archive's own (its record of the objects it has met). Anything else goes
// through Boost's own writer into a stream that only counts.
class CDocumentSizeArchive : private CCountingStream, public boost::archive::xml_oarchive_impl<CDocumentSizeArchive>
{
public:
    CDocumentSizeArchive();
    ~CDocumentSizeArchive() override;

    // The bytes of the file once all that was given is written, with the
    // archive's end tag.
    std::uint64_t Bytes();

protected:
    friend class boost::archive::detail::interface_oarchive<CDocumentSizeArchive>;
    friend class boost::archive::detail::common_oarchive<CDocumentSizeArchive>;
    friend class boost::archive::basic_xml_oarchive<CDocumentSizeArchive>;
    friend class boost::archive::save_access;

    void put(char) { ++m_nBytes; }
    void put(const char* text);
    void save(const char* text);
    void save(const std::string& text);
    void save(double value);

    template <class T>
    void save(const T& t)
    {
        // Integers in decimal, as Boost writes them; the rest (flags,
        // characters, counts, versions) through Boost's own writer.
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) >= sizeof(short))
            CountInteger(static_cast<std::conditional_t<std::is_signed_v<T>, long long, unsigned long long>>(t));
        else
            xml_oarchive_impl<CDocumentSizeArchive>::save(t);
    }

private:
    void CountInteger(long long value);
    void CountInteger(unsigned long long value);

    std::uint64_t m_nBytes = 0;
    bool m_bEnded = false;
};
