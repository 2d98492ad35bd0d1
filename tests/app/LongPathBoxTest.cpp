// A box whose paths would not fit any screen, in the program: it says that
// the whole message is in the Diagnostics pane, and the pane holds every path
// whole; up to the system's limit on paths.
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/SaveErrorText.h"
#include "file/SaveFileError.h"
#include "platform/MessageBox.h"
#include "tests/app/AppShellFixture.h"

#include <cerrno>
#include <climits>

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
// Keeps the text that the message box shows, then answers OK.
class CShownText : public wxExpectModalBase<wxMessageDialog, CShownText>
{
public:
    explicit CShownText(wxString* pText) : m_pText(pText) {}

protected:
    int OnInvoked(wxMessageDialog* pDlg) const override
    {
        *m_pText = pDlg->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_pText;
};

wxString WithoutLineBreaks(wxString text)
{
    text.Replace("\n", "");
    return text;
}

// A path of PATH_MAX - 1 bytes, in folders of 254-byte names.
wxString LongestPath(wxUniChar last)
{
    wxString path = "/tmp";
    while (path.length() + 255 + 255 < PATH_MAX - 1)
        path += "/" + wxString(wxUniChar('f'), 254);
    path += "/" + wxString(wxUniChar('g'), PATH_MAX - 1 - path.length() - 257);
    return path + "/" + wxString(last, 251) + ".qel";
}

class LongPathBox : public AppShellTest
{
};
} // namespace

TEST_F(LongPathBox, SaysWhereTheWholeMessageIs)
{
    const wxString path = LongestPath('n');
    const wxString copy = LongestPath('c');
    ASSERT_EQ(path.length(), PATH_MAX - 1u);
    const CSaveError error(CSaveError::kDamaged, EIO, "write", std::string(copy.utf8_str()));
    wxString shown;
    SetQELMessageBoxHandler(nullptr);
    wxTEST_DIALOG(QELMessageBox(MakeSaveErrorText(path, error, true)), CShownText(&shown));
    const wxArrayString lines = Frame()->GetOutputWnd()->GetList()->GetStrings();
    wxString diagnostics;
    for (const wxString& line : lines)
        diagnostics += line + "\n";
    for (const wxString& whole : {path, copy})
        if (WithoutLineBreaks(shown).Find("\"" + whole + "\"") == wxNOT_FOUND)
        {
            EXPECT_NE(shown.Find("The whole message is in the Diagnostics pane."), wxNOT_FOUND) << shown;
            EXPECT_NE(diagnostics.Find("\"" + whole + "\""), wxNOT_FOUND) << diagnostics;
        }
    EXPECT_LE(shown.Freq('\n'), 40u) << "the box fits a small screen";
}
