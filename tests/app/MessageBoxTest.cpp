#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>

#include "app/SaveErrorText.h"
#include "file/SaveFileError.h"
#include "platform/GridCell.h"
#include "tests/app/ShownWindowSupport.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>

TEST(MessageBox, HandlerReceivesTextAndErrorStyle)
{
    wxString seen;
    long seenStyle = 0;
    SetQELMessageBoxHandler([&](const wxString& text, long style) {
        seen = text;
        seenStyle = style;
        return wxOK;
    });
    EXPECT_EQ(QELMessageBox("Problem loading file.\n"), wxOK);
    SetQELMessageBoxHandler(nullptr);
    EXPECT_EQ(seen, "Problem loading file.\n");
    EXPECT_TRUE(seenStyle & wxICON_ERROR);
    EXPECT_TRUE(seenStyle & wxOK);
}

namespace
{
const wxString kDigits401(wxUniChar('9'), 401);

std::size_t LongestRunWithoutBlank(const wxString& text)
{
    std::size_t nLongest = 0;
    for (const wxString& word : wxStringTokenize(text, " \n\t"))
        nLongest = std::max(nLongest, word.length());
    return nLongest;
}

// Shows the real box of `text` and clicks its OK, which spans its bottom; the
// box as the X server showed it, empty where none was shown.
wxRect ShowBoxAndClickOk(const wxString& text)
{
    const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
    wxRect box;
    int nTries = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        box = ShownWindow("QEL");
        if (box.IsEmpty() && ++nTries < 100)
            return;
        timer.Stop();
        wxUIActionSimulator sim;
        sim.MouseMove(std::min(box.x + box.width / 2, screen.GetRight() - 10), box.GetBottom() - 12);
        sim.MouseClick();
    });
    timer.Start(100);
    QELMessageBox(text);
    return box;
}
} // namespace

// What a box shows of a long text: the start and end of a quoted text, runs
// without a blank broken into lines, and no more lines than a small screen
// holds. Short texts are shown as they are.
TEST(MessageBox, LongTextsAreShortenedAndBrokenForTheBox)
{
    EXPECT_EQ(QELMessageBoxText("Problem loading file.\n"), "Problem loading file.\n");
    const wxString path = "/home/user/" + wxString(wxUniChar('d'), 30) + "/bridges.qel";
    EXPECT_EQ(QELMessageBoxText("The file \"" + path + "\" no longer exists."),
              "The file \"" + path + "\" no longer exists.")
        << "a quoted path of a line is whole";

    const wxString refused = RefusedCellTextMessage("Weight (kN)", kDigits401, "Please enter a number.", "typed");
    const wxString shown = QELMessageBoxText(refused);
    const wxString quoted = wxString(wxUniChar('9'), 40) + wxUniChar(0x2026) + wxString(wxUniChar('9'), 15);
    EXPECT_EQ(shown, "The text \"" + quoted +
                         "\" typed in the column \"Weight (kN)\" was not taken. Please enter a number. The cell "
                         "keeps its previous value.");

    const wxString run(wxUniChar('x'), 150);
    const wxString broken = QELMessageBoxText("Cannot read " + run + " here.");
    EXPECT_EQ(broken.Freq('x'), 150u) << "nothing of an unquoted text is left out";
    EXPECT_LE(LongestRunWithoutBlank(broken), 60u);

    wxString manyLines;
    for (int i = 0; i < 100; ++i)
        manyLines += wxString::Format("line %d\n", i);
    const wxString limited = QELMessageBoxText(manyLines);
    EXPECT_LE(limited.Freq('\n'), 25u);
    EXPECT_TRUE(limited.StartsWith("line 0\nline 1\n"));
    EXPECT_TRUE(limited.EndsWith(wxString(wxUniChar(0x2026))));
}

// The box of a refused 401-digit text, as the X server shows it: it fits the
// screen, OK and all.
TEST(MessageBox, TheBoxOfALongRefusedTextFitsTheScreen)
{
    const wxString text = RefusedCellTextMessage("Weight (kN)", kDigits401, "Please enter a number.", "typed");
    const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
    const wxRect box = ShowBoxAndClickOk(text);
    ASSERT_FALSE(box.IsEmpty()) << "the box was shown";
    EXPECT_TRUE(screen.Contains(box)) << box.x << "," << box.y << " " << box.width << "x" << box.height;
}

namespace
{
const wxString kFolder = "/home/engineer/Documents/Bridge studies 2026/Northern \"motorway\", spans 1-3";
const wxString kPath = kFolder + "/" + wxString(wxUniChar('b'), 70) + ".qel";
const wxString kCopy = kFolder + "/" + wxString(wxUniChar('b'), 40) + ".qelsave-0123456789abcdef-a1b2c3.qel";

wxString WithoutLineBreaks(wxString text)
{
    text.Replace("\n", "");
    return text;
}

// Keeps the text that the message box shows, then answers OK.
class CShownMessage : public wxExpectModalBase<wxMessageDialog, CShownMessage>
{
public:
    explicit CShownMessage(wxString* pText) : m_pText(pText) {}

protected:
    int OnInvoked(wxMessageDialog* pDlg) const override
    {
        *m_pText = pDlg->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_pText;
};
} // namespace

// A path is shown whole, however long and whatever it holds, broken over
// lines where need be; a quoted text the user typed beside it is shortened.
TEST(MessageBox, PathsAreShownWholeAndTypedTextShortened)
{
    const wxString typed(wxUniChar('7'), 200);
    const wxString text =
        "The file " + QuotedPath(kPath) + " holds \"" + typed + "\"; the whole document is in " + QuotedPath(kCopy) + ".";
    const wxString shown = QELMessageBoxText(text);
    EXPECT_NE(WithoutLineBreaks(shown).Find("The file \"" + kPath + "\" holds "), wxNOT_FOUND) << shown;
    EXPECT_NE(WithoutLineBreaks(shown).Find("is in \"" + kCopy + "\"."), wxNOT_FOUND) << shown;
    const wxString shortened = wxString(wxUniChar('7'), 40) + wxUniChar(0x2026) + wxString(wxUniChar('7'), 15);
    EXPECT_NE(shown.Find(" holds \"" + shortened + "\";"), wxNOT_FOUND) << shown;
    EXPECT_LE(LongestRunWithoutBlank(shown), 60u);

    wxString given;
    SetQELMessageBoxHandler([&](const wxString& box, long) {
        given = box;
        return wxOK;
    });
    QELMessageBox(text);
    SetQELMessageBoxHandler(nullptr);
    EXPECT_EQ(given, "The file \"" + kPath + "\" holds \"" + typed + "\"; the whole document is in \"" + kCopy + "\".");
}

// The box of a save that left the file damaged, as the toolkit shows it:
// both the file and the copy that holds the whole document are named whole.
TEST(MessageBox, TheDamagedSaveBoxNamesTheFileAndTheCopyWhole)
{
    const CSaveError error(CSaveError::kDamaged, EIO, "write", std::string(kCopy.utf8_str()));
    wxString shown;
    wxTEST_DIALOG(QELMessageBox(MakeSaveErrorText(kPath, error, true)), CShownMessage(&shown));
    EXPECT_NE(WithoutLineBreaks(shown).Find("The file \"" + kPath + "\" could not be put back as it was; "),
              wxNOT_FOUND)
        << shown;
    EXPECT_NE(WithoutLineBreaks(shown).Find("the whole document is in \"" + kCopy + "\"."), wxNOT_FOUND) << shown;
}

namespace
{
// The longest names a folder holds: a 255-byte file name in two folders of
// 254-byte names, and the copy a save keeps beside it.
const wxString kLongFolder = "/tmp/" + wxString(wxUniChar('f'), 254) + "/" + wxString(wxUniChar('g'), 254);
const wxString kLongPath = kLongFolder + "/" + wxString(wxUniChar('n'), 251) + ".qel";
const wxString kLongCopy =
    kLongFolder + "/" + wxString(wxUniChar('n'), 40) + ".qelsave-0123456789abcdef-a1b2c3.qel";
const wxString kOtherCopy =
    kLongFolder + "/" + wxString(wxUniChar('n'), 40) + ".qelsave-0123456789abcdef-d4e5f6.qel";
} // namespace

// The box of a damaging save of that file, as the toolkit shows it, names the
// file, the copy of the new document and a copy an earlier save kept, whole.
TEST(MessageBox, TheBoxNamesPathsOfTheLongestNamesWhole)
{
    CSaveError error(CSaveError::kDamaged, EIO, "write", std::string(kLongCopy.utf8_str()));
    error.AddKeptCopy(std::string(kOtherCopy.utf8_str()));
    wxString shown;
    wxTEST_DIALOG(QELMessageBox(MakeSaveErrorText(kLongPath, error, true)), CShownMessage(&shown));
    for (const wxString& path : {kLongPath, kLongCopy, kOtherCopy})
        EXPECT_NE(WithoutLineBreaks(shown).Find("\"" + path + "\""), wxNOT_FOUND) << path << "\n" << shown;
    EXPECT_EQ(shown.Find(wxUniChar(0x2026)), wxNOT_FOUND) << shown;

    // As the X server shows it: on the screen, OK and all.
    const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
    const wxRect box = ShowBoxAndClickOk(MakeSaveErrorText(kLongPath, error, true));
    ASSERT_FALSE(box.IsEmpty()) << "the box was shown";
    EXPECT_TRUE(screen.Contains(box)) << box.x << "," << box.y << " " << box.width << "x" << box.height;
}
