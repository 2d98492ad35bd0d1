#include "file/DescriptionScan.h"

#include "file/ArchiveScanText.h"

#include <string>

namespace archive_check
{
void CDescriptionScan::Add(std::string_view text, std::uint64_t line)
{
    std::size_t at = 0;
    std::size_t counted = 0; // line is that of text[counted]
    while (at < text.size())
    {
        if (!m_bReference)
        {
            at = text.find('&', at);
            if (at == std::string_view::npos)
                break;
            m_bReference = true;
            m_reference = CXmlReference();
            line += CountLines(text.substr(counted, at - counted));
            counted = at;
            m_nReferenceLine = line;
            ++at;
            continue;
        }
        const CXmlReference::EStep step = m_reference.Add(text[at++]);
        if (step == CXmlReference::EStep::kBad)
            RefuseReference();
        m_bReference = step == CXmlReference::EStep::kMore;
    }
}

void CDescriptionScan::RefuseReference() const
{
    if (m_reference.NamesNoCharacter())
        RefuseAt(m_nReferenceLine, "the character reference " + Shown(m_reference.Text()) + " names no character");
    RefuseAt(m_nReferenceLine,
             Shown(m_reference.Text()) + " in a description is not a reference: \"&\" is written \"&amp;\"");
}
} // namespace archive_check
