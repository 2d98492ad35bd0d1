#pragma once
#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_iarchive.hpp>

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CDocumentTextBuffer;

// The XML input archive of a document file: Boost's own, but for the tags
// and texts, which it reads as follows.
// - Boost's compares an end tag with the name it expects by reading as many
//   characters of that name as the tag has, past the end of a shorter name;
//   this one compares whole names, of start tags too, and says in plain words
//   (CDocumentFileError) which tag of which line differs from what belongs
//   there.
// - A character reference in a description ("&#233;") is read as the Unicode
//   character it names, in UTF-8; Boost's keeps one byte of its number.
// - Blanks between tags are passed over here, so that a long run of them is
//   never copied; the header is read in Header() and the archive's end tag in
//   End(), where an error can be reported (Boost's reads it in its
//   destructor).
// A number that the stream cannot read is refused naming its element.
// Reads the text of a CDocumentTextBuffer, through a stream on it.
class CDocumentIArchive : public boost::archive::xml_iarchive_impl<CDocumentIArchive>
{
public:
    // Reads nothing yet.
    CDocumentIArchive(std::istream& is, CDocumentTextBuffer& text);

    // The three lines before the document; refuses a file of a later archive
    // version than the library reads, whose forms it might misread.
    void Header();
    // The archive's end tag, after the document.
    void End();

    // Where reading has got to: the line and the elements open there.
    std::string Place() const;

protected:
    friend class boost::archive::detail::interface_iarchive<CDocumentIArchive>;
    friend class boost::archive::detail::common_iarchive<CDocumentIArchive>;
    friend class boost::archive::basic_xml_iarchive<CDocumentIArchive>;
    friend class boost::archive::load_access;

    void load_start(const char* name);
    void load_end(const char* name);

    template <class T>
    void load(T& t)
    {
        try
        {
            xml_iarchive_impl<CDocumentIArchive>::load(t);
        }
        catch (const boost::archive::archive_exception& e)
        {
            if (e.code != boost::archive::archive_exception::input_stream_error)
                throw;
            RefuseValue();
        }
    }
    void load(std::string& s);

private:
    std::string Place(std::uint64_t line) const;
    [[noreturn]] void RefuseValue() const;
    [[noreturn]] void Refuse(const std::string& what) const;
    [[noreturn]] void Refuse(const std::string& what, std::uint64_t line) const;
    // The characters up to the next tag, with the references they hold.
    void ReadText(std::string& text);

    CDocumentTextBuffer& m_text;
    // The elements open, as the program names them.
    std::vector<const char*> m_vOpen;
};
