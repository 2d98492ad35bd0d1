#include "file/ArchiveTokens.h"

#include "file/ArchiveScanText.h"

namespace archive_check
{
void CArchiveTokens::Add(std::string_view text)
{
    while (!text.empty())
    {
        if (m_bInTag)
        {
            const std::size_t end = text.find('>');
            const std::string_view part = text.substr(0, end);
            m_nLine += CountLines(part);
            if (m_tag.size() + part.size() > kLongestTag)
                RefuseAt(m_nTagLine, "a tag is longer than " + std::to_string(kLongestTag) + " characters");
            m_tag.append(part);
            if (end == std::string_view::npos)
                return;
            text.remove_prefix(end + 1);
            m_bInTag = false;
            m_handler.Tag(m_tag, m_nTagLine);
            continue;
        }
        const std::size_t start = text.find('<');
        const std::string_view between = text.substr(0, start);
        if (!between.empty())
            m_handler.Text(between, m_nLine);
        m_nLine += CountLines(between);
        if (start == std::string_view::npos)
            return;
        m_handler.TagBegins();
        text.remove_prefix(start + 1);
        m_nTagLine = m_nLine;
        // A tag whole in this part is handed on where it stands, uncopied.
        const std::size_t end = text.find('>');
        if (end != std::string_view::npos && end <= kLongestTag)
        {
            const std::string_view tag = text.substr(0, end);
            m_nLine += CountLines(tag);
            text.remove_prefix(end + 1);
            m_handler.Tag(tag, m_nTagLine);
            continue;
        }
        m_bInTag = true;
        m_tag.clear();
    }
}
} // namespace archive_check
