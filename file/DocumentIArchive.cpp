#include "file/DocumentIArchive.h"

#include "file/DocumentText.h"
#include "file/XmlReference.h"

#include <boost/archive/basic_archive.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_iarchive.ipp>
#include <boost/archive/impl/xml_iarchive_impl.ipp>

#include <locale>
#include <sstream>
#include <string_view>

CDocumentIArchive::CDocumentIArchive(std::istream& is, CDocumentTextBuffer& text)
    : xml_iarchive_impl<CDocumentIArchive>(is, boost::archive::no_header), m_text(text)
{
}

void CDocumentIArchive::Header()
{
    // The declaration, the document type and the archive's tag, each up to
    // its first ">", without the blanks between them.
    std::string header;
    for (int i = 0; i < 3; ++i)
    {
        m_text.SkipBlanks();
        for (std::string_view rest = m_text.Available(); !rest.empty(); rest = m_text.Available())
        {
            const std::size_t end = rest.find('>');
            header.append(rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1));
            m_text.Consume(end == std::string_view::npos ? rest.size() : end + 1);
            if (end != std::string_view::npos)
                break;
        }
        header += '\n';
    }
    std::istringstream in(header);
    in.imbue(std::locale::classic());
    gimpl->init(in);
    // Compared as written: the library keeps only 16 bits of it.
    const auto version = static_cast<unsigned>(gimpl->rv.version);
    set_library_version(boost::serialization::library_version_type(gimpl->rv.version));
    const auto supported = static_cast<unsigned>(boost::archive::BOOST_ARCHIVE_VERSION());
    if (version > supported)
        throw CDocumentFileError("This file was written by a later version of the archive library than the program "
                                 "reads: its archive version is " +
                                 std::to_string(version) + ", the program reads versions up to " +
                                 std::to_string(supported) + ".\nWhere: " + Place() + ".");
}

void CDocumentIArchive::End()
{
    m_text.SkipBlanks();
    const std::uint64_t line = m_text.Line();
    if (!gimpl->windup(get_is()) || gimpl->rv.object_name != "boost_serialization")
        Refuse("the archive's end tag </boost_serialization> is missing", line);
}

std::string CDocumentIArchive::Place() const
{
    return Place(m_text.Line());
}

std::string CDocumentIArchive::Place(std::uint64_t line) const
{
    return DescribePlace(line, std::vector<std::string_view>(m_vOpen.begin(), m_vOpen.end()));
}

void CDocumentIArchive::load_start(const char* name)
{
    if (!name)
        return;
    m_text.SkipBlanks();
    m_text.Mark();
    m_vOpen.push_back(name);
    if (!gimpl->parse_start_tag(get_is()))
        Refuse(std::string("the start tag of <") + name + "> is missing or of a form the archive does not read",
               m_text.MarkedLine());
    if (gimpl->rv.object_name != name)
        Refuse("<" + ShownText(gimpl->rv.object_name) + "> stands where <" + name + "> belongs",
               m_text.MarkedLine());
}

void CDocumentIArchive::load_end(const char* name)
{
    if (!name)
        return;
    m_text.SkipBlanks();
    m_text.Mark();
    if (!gimpl->parse_end_tag(get_is()))
        Refuse(std::string("the end tag </") + name + "> is missing or of a form the archive does not read",
               m_text.MarkedLine());
    // Whole names: a longer tag is never read beyond the end of `name`.
    if (gimpl->rv.object_name != name)
        Refuse("</" + ShownText(gimpl->rv.object_name) + "> stands where </" + name + "> belongs",
               m_text.MarkedLine());
    m_vOpen.pop_back();
}

void CDocumentIArchive::load(std::string& s)
{
    s.clear();
    ReadText(s);
}

void CDocumentIArchive::ReadText(std::string& text)
{
    CXmlReference reference;
    bool bReference = false;
    for (std::string_view rest = m_text.Available();; rest = m_text.Available())
    {
        if (rest.empty())
            Refuse("the file ends inside a text");
        std::size_t at = 0;
        while (at < rest.size() && (bReference || rest[at] != '<'))
        {
            if (bReference)
            {
                const CXmlReference::EStep step = reference.Add(rest[at++]);
                if (step == CXmlReference::EStep::kBad)
                    Refuse("\"" + ShownText(reference.Text()) + "\" in a text is not the reference of a character");
                if (step == CXmlReference::EStep::kDone)
                    AppendUtf8(text, reference.Character());
                bReference = step == CXmlReference::EStep::kMore;
                continue;
            }
            const std::size_t stop = std::min(rest.find_first_of("<&", at), rest.size());
            text.append(rest.substr(at, stop - at));
            at = stop;
            if (at < rest.size() && rest[at] == '&')
            {
                reference = CXmlReference();
                bReference = true;
                ++at;
            }
        }
        m_text.Consume(at);
        if (at < rest.size())
            return; // at the next tag
    }
}

void CDocumentIArchive::RefuseValue() const
{
    Refuse("the value of <" + std::string(m_vOpen.empty() ? "" : m_vOpen.back()) + "> is not a number");
}

void CDocumentIArchive::Refuse(const std::string& what) const
{
    Refuse(what, m_text.Line());
}

void CDocumentIArchive::Refuse(const std::string& what, std::uint64_t line) const
{
    std::string text = what;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    throw CDocumentFileError(text + ".\nWhere: " + Place(line) + ".");
}

namespace boost::archive
{
template class detail::archive_serializer_map<CDocumentIArchive>;
template class basic_xml_iarchive<CDocumentIArchive>;
template class xml_iarchive_impl<CDocumentIArchive>;
} // namespace boost::archive
