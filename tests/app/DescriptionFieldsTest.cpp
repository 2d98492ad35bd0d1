// Where the user types a description: a text holding a character that a
// document file cannot hold is refused there, with a message naming the
// field, and nothing takes it; the text corrected is taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "app/ElementView.h"
#include "app/QELDoc.h"
#include "model/Bridge.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"
#include "res/DialogIds.h"
#include "res/resource.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/PaneDocument.h"
#include "tests/app/PropSheetLMFixture.h"
#include "ui/BridgeDlg.h"
#include "ui/DescriptionRefusal.h"
#include "ui/LoadModelEnsembleDlg.h"
#include "ui/PropPageLMOverview.h"

namespace
{
// A lone surrogate: the one such character that a text field takes and gives
// back (a NUL ends the field's text, and the toolkit has no form at all for a
// value past U+10FFFF).
wxString Unstorable()
{
    // Built as a wide string so that the surrogate is held as a single wchar_t after the readable
    // prefix.
    std::wstring text = L"Truck ";
    text.push_back(static_cast<wchar_t>(0xD800));
    return wxString(text);
}

// The message expected for Unstorable() when no field name is given: the call in the first test
// passes no name and expects this text, so the default field name is "Description", and every
// dialog below must produce the message word for word.
const wxString kRefusal =
    "The field \"Description\" holds the character U+D800, which a document file cannot hold. Please remove it.";
} // namespace

TEST(DescriptionRefusal, NamesTheFieldAndTheFirstCharacterAFileCannotHold)
{
    // A NUL comes before a code past U+10FFFF, and the expected message names U+0000, so only the
    // first character that cannot be stored is reported.
    std::wstring two = L"a";
    two.push_back(L'\0');
    two.push_back(static_cast<wchar_t>(0x110000));
    EXPECT_EQ(DescriptionRefusal(wxString(two), "Name"),
              "The field \"Name\" holds the character U+0000, which a document file cannot hold. Please remove it.");
    EXPECT_EQ(DescriptionRefusal(Unstorable()), kRefusal);
    // Empty text, accented letters, a CJK character, a character beyond the basic plane, a tab and
    // U+FFFF are each taken: an empty result means no refusal.
    for (const wchar_t* taken : {L"", L"Br\u00fccke \u6865 \U0001F309", L"tab\there", L"\uFFFF"})
        EXPECT_TRUE(DescriptionRefusal(wxString(taken)).empty()) << wxString(taken);
}

// The element dialogs share their description field: the bridge editor and
// the ensemble editor stand for them all.
TEST(DescriptionFields, ElementDialogsRefuseOKUntilTheDescriptionCanBeSaved)
{
    // Lives across both dialogs so that every box is caught and answered with OK; the Clear
    // between the blocks keeps each dialog's messages apart.
    MessageBoxCatcher boxes;
    {
        ShownDialog<CBridgeDlg> dlg;
        dlg->SetBridge(std::make_shared<CBridge>(4, "Old", kTwoSpan, 30.0));
        dlg.Show();
        Type(&*dlg, IDC_DESCRIPTION, Unstorable());
        // OK with the surrogate leaves the dialog shown and produces exactly one refusal.
        PressButton(&*dlg, wxID_OK);
        EXPECT_TRUE(dlg->IsShown());
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{kRefusal});
        // Once corrected, OK closes the dialog with wxID_OK and the bridge takes the new
        // description.
        Type(&*dlg, IDC_DESCRIPTION, "Truck 1");
        PressButton(&*dlg, wxID_OK);
        EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
        EXPECT_EQ(dlg->GetBridge().GetDescription(), CString("Truck 1"));
    }
    boxes.Clear();
    {
        ShownDialog<CLoadModelEnsembleDlg> dlg;
        auto pEnsemble = std::make_shared<CLoadModelEnsemble>(3, "Ensemble");
        // The dialog's members are filled from the ensemble by hand before Show, so the
        // description starts as "Ensemble" and can be checked after the refused OK.
        dlg->m_strDescription = pEnsemble->GetDescription();
        dlg->m_nID = pEnsemble->GetID();
        dlg->m_pEnsemble = pEnsemble;
        dlg.Show();
        Type(&*dlg, IDC_DESCRIPTION, Unstorable());
        EXPECT_TRUE(boxes.Messages().empty()) << "nothing said while typing";
        PressButton(&*dlg, wxID_OK);
        EXPECT_TRUE(dlg->IsShown());
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{kRefusal});
        // The refused OK left the dialog's member unchanged.
        EXPECT_EQ(dlg->m_strDescription, CString("Ensemble"));
    }
}

// Empty: it only names the tests that use the fixture's Open, NewModel and m_pModel.
class DescriptionOfALoadModel : public PropSheetLMFixture
{
};

TEST_F(DescriptionOfALoadModel, OverviewPageIsNotLeftUntilItsDescriptionCanBeSaved)
{
    MessageBoxCatcher boxes;
    CPropSheetLM& sheet = Open(NewModel());
    wxTextCtrl* pEdit = sheet.GetPageOverview().GetDescriptionEdit();
    pEdit->SetValue(Unstorable());
    // Leaving for kVehicle and pressing OK are each refused while this text stands, and each shows
    // its own message, hence the two refusals below.
    EXPECT_FALSE(sheet.SetActivePage(kVehicle));
    EXPECT_FALSE(sheet.PressOK());
    EXPECT_EQ(boxes.Messages(), (std::vector<wxString>{kRefusal, kRefusal}));
    pEdit->SetValue("Truck 1");
    // After the correction the page can be left, and OK writes the description into the model.
    EXPECT_TRUE(sheet.SetActivePage(kVehicle));
    EXPECT_TRUE(sheet.PressOK());
    EXPECT_EQ(m_pModel->GetDescription(), CString("Truck 1"));
}

// Renaming in the "Elements" pane.
TEST(DescriptionFields, RenameInTheElementsPaneIsRefusedAndTheNameKept)
{
    MessageBoxCatcher boxes;
    // Frame and view belong to the toolkit's window tree: they end through Destroy and the
    // pending-event pass at the end, not through scope.
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "Elements", wxDefaultPosition, wxSize(320, 700));
    auto* pView = new CElementView(pFrame, ID_VIEW_ELEMENTS);
    pFrame->Show();
    {
        CPaneDocument doc;
        pView->Refresh(doc.get());
        wxTreeCtrl& tree = *pView->GetTree();
        wxTreeItemIdValue cookie;
        // The first bridge under the bridges root; the ASSERT below stops the test if the document
        // has none.
        const wxTreeItemId item = tree.GetFirstChild(pView->GetBridgesRoot(), cookie);
        const auto element = pView->GetElement(item);
        ASSERT_TRUE(element);
        // The name and modified flag are recorded before the edit, so the checks that follow can
        // show that the refused rename changed neither.
        const CString name = element->GetDescription();
        const bool bModified = doc->IsModified();

        tree.SelectItem(item);
        tree.EditLabel(item);
        ASSERT_NE(tree.GetEditControl(), nullptr);
        tree.GetEditControl()->SetValue(Unstorable());
        tree.EndEditLabel(item);
        // The end of the label edit may arrive through queued events, so these are processed
        // before the checks.
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{kRefusal});
        EXPECT_EQ(element->GetDescription(), name);
        // The label shown in the tree is back to the kept name as well, compared as wide strings.
        EXPECT_EQ(tree.GetItemText(item).ToStdWstring(), name.GetString());
        EXPECT_EQ(doc->IsModified(), bModified);
    }
    pFrame->Destroy();
    // Runs the frame's deferred destruction before the test ends.
    wxTheApp->ProcessPendingEvents();
}
