// The load-model pages show every label and field whole, in the font the
// toolkit gives them.
#include <gtest/gtest.h>

#include <vector>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/PropertyPage.h"
#include "res/LoadModelIds.h"
#include "res/Resources.h"
#include "tests/app/PropSheetLMFixture.h"

namespace
{
// The size a control needs to show its text whole.
wxSize NeededSize(wxWindow* pWnd)
{
    if (auto* pText = dynamic_cast<wxStaticText*>(pWnd))
    {
        wxClientDC dc(pText);
        dc.SetFont(pText->GetFont());
        return dc.GetMultiLineTextExtent(pText->GetLabelText());
    }
    // A field's height is the toolkit's own; its width must hold the text.
    if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pWnd))
        return wxSize(pEdit->GetSizeFromTextSize(pEdit->GetTextExtent(pEdit->GetValue())).x, 0);
    if (auto* pCheck = dynamic_cast<wxCheckBox*>(pWnd))
        return pCheck->GetBestSize();
    return wxSize(0, 0);
}

wxString Describe(wxWindow* pWnd)
{
    if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pWnd))
        return "field \"" + pEdit->GetValue() + "\"";
    return "\"" + pWnd->GetLabel() + "\"";
}

using LoadModelPagesLayoutTest = PropSheetLMFixture;
} // namespace

// A model whose fields hold long texts: a three-digit id, an overall factor
// of fifteen digits and a front axle behind the origin.
TEST_F(LoadModelPagesLayoutTest, LabelsAndFieldsShowTheirWholeText)
{
    auto pModel = std::make_shared<CLoadModel>(101, CString("Test vehicle"));
    pModel->AddPointLoad(100.0, -123.456);
    pModel->AddPointLoad(100.0, -125.0);
    pModel->AddFactor(1.23456789012345);
    pModel->AddFactor(-1.0);
    Open(pModel);
    for (int nPage = 0; nPage < m_pSheet->GetPageCount(); ++nPage)
    {
        ASSERT_TRUE(m_pSheet->SetActivePage(nPage));
        CPropertyPage* pPage = m_pSheet->GetPage(nPage);
        for (int nID : {IDC_LM_SMALLEST_SPAN, IDC_LM_LONGEST_SPAN})
            if (auto* pSpan = dynamic_cast<wxTextCtrl*>(pPage->FindWindow(nID)))
                pSpan->ChangeValue("1000.25");
        std::vector<wxWindow*> vControls;
        for (wxWindow* pWnd : pPage->GetChildren())
        {
            const wxRect rc = pWnd->GetRect();
            EXPECT_TRUE(wxRect(pPage->GetClientSize()).Contains(rc))
                << pPage->GetCaption() << ": " << Describe(pWnd) << " leaves the page";
            const wxSize needed = NeededSize(pWnd);
            EXPECT_GE(rc.width, needed.x) << pPage->GetCaption() << ": " << Describe(pWnd);
            EXPECT_GE(rc.height, needed.y) << pPage->GetCaption() << ": " << Describe(pWnd);
            for (wxWindow* pOther : vControls)
                EXPECT_FALSE(rc.Intersects(pOther->GetRect()))
                    << pPage->GetCaption() << ": " << Describe(pWnd) << " covers " << Describe(pOther);
            if (!dynamic_cast<wxStaticBox*>(pWnd))
                vControls.push_back(pWnd);
        }
    }
}

TEST_F(LoadModelPagesLayoutTest, SheetCaptionComesFromTheStringTable)
{
    EXPECT_EQ(LoadQELString(IDS_LOADMODEL_DEFINITION), "Load Model Definition");
    EXPECT_EQ(Open(NewModel()).GetTitle(), "Load Model Definition");
}
