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
// A box that names paths may grow to show them whole; that still fits a
// screen of 768 pixels.
constexpr std::size_t kMaxLinesWithPaths = 40;

const wxUniChar kEllipsis(0x2026);
// Around a path of QuotedPath: characters of private use, never shown.
const wxUniChar kPathStart(0xE000);
const wxUniChar kPathEnd(0xE001);

QELMessageBoxHandler& Handler()
{
    static QELMessageBoxHandler handler;
    return handler;
}

QELMessageBoxOverflow& Overflow()
{
    static QELMessageBoxOverflow overflow;
    return overflow;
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

// Quotes outside paths shortened, paths whole and still marked: a path may
// hold double quotes of its own.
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
        out += ShortenQuotesOf(text.substr(pos, start - pos)) + text.substr(start, end - start + 1);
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
        if (ch == kPathStart || ch == kPathEnd)
            ;
        else if (ch == ' ' || ch == '\n' || ch == '\t')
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

// The lines the box takes, paths marked; a run of text that goes on past
// the end of a path is counted on.
std::size_t LinesOf(const wxString& text, std::size_t from, std::size_t to)
{
    std::size_t nLines = 0;
    std::size_t nChars = 0;
    bool empty = true;
    for (std::size_t i = from; i < to; ++i)
    {
        const wxUniChar ch = text[i];
        if (ch == kPathStart || ch == kPathEnd)
            continue;
        if (ch == '\n')
        {
            nLines += empty ? 1 : (nChars + kLineWidth - 1) / kLineWidth;
            nChars = 0;
            empty = true;
            continue;
        }
        ++nChars;
        empty = false;
    }
    return nLines + (empty ? 0 : (nChars + kLineWidth - 1) / kLineWidth);
}

// The start of the last line that ends within `maxLines` lines and inside
// no path.
std::size_t CutBefore(const wxString& text, std::size_t maxLines)
{
    std::size_t cut = 0;
    bool inPath = false;
    for (std::size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar ch = text[i];
        if (ch == kPathStart)
            inPath = true;
        else if (ch == kPathEnd)
            inPath = false;
        else if (ch == '\n' && !inPath)
        {
            if (LinesOf(text, 0, i + 1) > maxLines)
                break;
            cut = i + 1;
        }
    }
    return cut;
}

// As many lines as fit the box, then an ellipsis; a path is never cut. Where
// a box of paths whole would not fit, `whereWhole` names the place that
// shows the whole text, after the lines before the first path cut.
wxString LimitLines(const wxString& text, const std::function<wxString()>& whereWhole)
{
    const std::size_t nLines = LinesOf(text, 0, text.length());
    const bool paths = text.find(kPathStart) != wxString::npos;
    if (nLines <= kMaxLines || (paths && (nLines <= kMaxLinesWithPaths || !whereWhole)))
        return text;
    if (!paths)
        return text.Left(CutBefore(text + '\n', kMaxLines)) + kEllipsis;
    return text.Left(CutBefore(text, kMaxLinesWithPaths - 3)) + kEllipsis + "\n" + whereWhole();
}

wxString BoxText(const wxString& text, const std::function<wxString()>& whereWhole)
{
    return WithoutPathMarks(LimitLines(BreakLongRuns(ShortenQuotes(text)), whereWhole));
}
} // namespace

wxString QuotedPath(const wxString& path)
{
    return kPathStart + ("\"" + WithoutPathMarks(path) + "\"") + kPathEnd;
}

wxString QELMessageBoxText(const wxString& text)
{
    return BoxText(text, {});
}

int QELMessageBox(const wxString& text, long style)
{
    if (Handler())
        return Handler()(WithoutPathMarks(text), style);
    std::function<wxString()> whereWhole;
    if (Overflow())
        whereWhole = [&] { return Overflow()(WithoutPathMarks(text)); };
    return wxMessageBox(BoxText(text, whereWhole), "QEL", style, nullptr);
}

void SetQELMessageBoxOverflow(QELMessageBoxOverflow overflow)
{
    Overflow() = std::move(overflow);
}

void SetQELMessageBoxHandler(QELMessageBoxHandler handler)
{
    Handler() = std::move(handler);
}
