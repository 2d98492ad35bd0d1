#include "platform/MessageBox.h"

#include <utility>

#include <wx/msgdlg.h>

namespace
{
// A quoted text longer than this shows its first and last characters only.
constexpr std::size_t kQuotedHead = 40;
constexpr std::size_t kQuotedTail = 15;
// About what a line of the box holds; a box of more lines would not fit a
// small screen.
constexpr std::size_t kLineWidth = 60;
constexpr std::size_t kMaxLines = 25;

const wxUniChar kEllipsis(0x2026);
// Around a path of QuotedPath: characters of private use, never shown.
const wxUniChar kPathStart(0xE000);
const wxUniChar kPathEnd(0xE001);

QELMessageBoxHandler& Handler()
{
    static QELMessageBoxHandler handler;
    return handler;
}

wxString Shortened(const wxString& quoted)
{
    if (quoted.length() <= kQuotedHead + kQuotedTail + 1)
        return quoted;
    return quoted.Left(kQuotedHead) + kEllipsis + quoted.Right(kQuotedTail);
}

// Each text between a pair of double quotes, shortened.
wxString ShortenQuotesOf(const wxString& text)
{
    wxString out;
    std::size_t pos = 0;
    for (;;)
    {
        const std::size_t open = text.find('"', pos);
        const std::size_t close = open == wxString::npos ? open : text.find('"', open + 1);
        if (close == wxString::npos)
            break;
        out += text.substr(pos, open + 1 - pos) + Shortened(text.substr(open + 1, close - open - 1)) + '"';
        pos = close + 1;
    }
    return out + text.substr(pos);
}

// Quotes outside paths shortened, paths whole: a path may hold double
// quotes of its own.
wxString ShortenQuotes(const wxString& text)
{
    wxString out;
    std::size_t pos = 0;
    for (;;)
    {
        const std::size_t start = text.find(kPathStart, pos);
        const std::size_t end = start == wxString::npos ? start : text.find(kPathEnd, start + 1);
        if (end == wxString::npos)
            break;
        out += ShortenQuotesOf(text.substr(pos, start - pos)) + text.substr(start + 1, end - start - 1);
        pos = end + 1;
    }
    return out + ShortenQuotesOf(text.substr(pos));
}

wxString WithoutPathMarks(wxString text)
{
    text.Replace(wxString(kPathStart), "");
    text.Replace(wxString(kPathEnd), "");
    return text;
}

// The toolkit wraps lines between words only: a longer run of characters
// without a blank would widen the box past the screen.
wxString BreakLongRuns(const wxString& text)
{
    wxString out;
    std::size_t nRun = 0;
    for (const wxUniChar ch : text)
    {
        if (ch == ' ' || ch == '\n' || ch == '\t')
            nRun = 0;
        else if (++nRun > kLineWidth)
        {
            out += '\n';
            nRun = 1;
        }
        out += ch;
    }
    return out;
}

// The lines the box would take, as far as they fit it, then an ellipsis.
wxString LimitLines(const wxString& text)
{
    std::size_t nLines = 0;
    std::size_t pos = 0;
    while (pos < text.length())
    {
        std::size_t end = text.find('\n', pos);
        if (end == wxString::npos)
            end = text.length();
        nLines += (end - pos + kLineWidth - 1) / kLineWidth + (end == pos);
        if (nLines > kMaxLines)
            return text.Left(pos) + kEllipsis;
        pos = end + 1;
    }
    return text;
}
} // namespace

wxString QuotedPath(const wxString& path)
{
    return kPathStart + ("\"" + WithoutPathMarks(path) + "\"") + kPathEnd;
}

wxString QELMessageBoxText(const wxString& text)
{
    return LimitLines(BreakLongRuns(WithoutPathMarks(ShortenQuotes(text))));
}

int QELMessageBox(const wxString& text, long style)
{
    if (Handler())
        return Handler()(WithoutPathMarks(text), style);
    return wxMessageBox(QELMessageBoxText(text), "QEL", style, nullptr);
}

void SetQELMessageBoxHandler(QELMessageBoxHandler handler)
{
    Handler() = std::move(handler);
}
