/*
 * Gives a panel the life of a dialog page. Create makes the window and the subclass's controls,
 * and InitPage runs OnInitDialog once. OnInitDialog and OnKillActive move data through UpdateData
 * into the subclass's DoDataExchange, which uses the DDX_ helpers. Loading writes with
 * ChangeValue, so filling a field raises no text events. Saving leaves a member unchanged when its
 * text does not parse. Layout helpers turn dialog units into pixels of this page.
 */
#include "platform/PropertyPage.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/DataExchange.h"

CPropertyPage::CPropertyPage(int nIDTemplate, const wxString& strCaption)
    : m_nIDTemplate(nIDTemplate), m_strCaption(strCaption)
{
}

bool CPropertyPage::Create(wxWindow* pParent, const wxSize& sizeDlgUnits)
{
    // The template id becomes the window id.
    if (!wxPanel::Create(pParent, m_nIDTemplate, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL, m_strCaption))
        return false;
    // The minimum size is what the sheet's sizer uses to size the page area.
    SetMinSize(wxDLG_UNIT(this, sizeDlgUnits));
    CreateControls();
    return true;
}

void CPropertyPage::InitPage()
{
    // The flag is set before OnInitDialog runs, so a call back into InitPage from there does
    // nothing.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    OnInitDialog();
}

bool CPropertyPage::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool CPropertyPage::UpdateData(bool bSaveAndValidate)
{
    DoDataExchange(bSaveAndValidate);
    // Always true: the helpers keep old values on bad text instead of refusing, so leaving a page
    // is never refused by this path.
    return true;
}

wxRect CPropertyPage::DlgRect(int x, int y, int cx, int cy)
{
    return wxRect(wxDLG_UNIT(this, wxPoint(x, y)), wxDLG_UNIT(this, wxSize(cx, cy)));
}

wxStaticText* CPropertyPage::AddStatic(const wxString& strText, int x, int y, int cx, int cy)
{
    return AddStatic(strText, DlgRect(x, y, cx, cy));
}

wxStaticText* CPropertyPage::AddStatic(const wxString& strText, const wxRect& rc)
{
    auto* pText = new wxStaticText(this, wxID_ANY, strText, rc.GetPosition(), rc.GetSize());
    wxClientDC dc(pText);
    dc.SetFont(pText->GetFont());
    wxSize size = rc.GetSize();
    const wxSize ext = dc.GetMultiLineTextExtent(strText);
    // A text of 180×13 pixels in a 100×30 place wraps at 100, since 30 ≥ 26. In a 100×13 place it
    // cannot, and the width grows to 180.
    if (ext.x > size.x && size.y >= 2 * ext.y)
        pText->Wrap(size.x);
    else
        size.x = std::max(size.x, ext.x);
    // The height is measured on the label as it stands after Wrap, which holds the inserted line
    // breaks.
    size.y = std::max(size.y, dc.GetMultiLineTextExtent(pText->GetLabelText()).y);
    pText->SetSize(size);
    return pText;
}

int CPropertyPage::FieldWidthFor(wxTextCtrl* pEdit, const wxString& strWidest, int nWidth)
{
    // GetSizeFromTextSize adds the control's borders and margins to the text's width.
    return std::max(nWidth, pEdit->GetSizeFromTextSize(pEdit->GetTextExtent(strWidest)).x);
}

void CPropertyPage::DDX_Text(bool bSave, wxTextCtrl* pEdit, wxString& strValue)
{
    if (bSave)
        strValue = pEdit->GetValue();
    else
        pEdit->ChangeValue(strValue);
}

void CPropertyPage::DDX_Text(bool bSave, wxTextCtrl* pEdit, int& nValue)
{
    if (!bSave)
    {
        pEdit->ChangeValue(wxString::Format("%d", nValue));
        return;
    }
    long n = 0;
    // Blanks around the digits are accepted; anything else in the text leaves nValue as it was.
    if (pEdit->GetValue().Strip(wxString::both).ToLong(&n))
        nValue = static_cast<int>(n);
}

void CPropertyPage::DDX_Text(bool bSave, wxTextCtrl* pEdit, double& dValue)
{
    if (!bSave)
    {
        pEdit->ChangeValue(FormatDialogReal(dValue));
        return;
    }
    if (const auto d = ParseDialogReal(pEdit->GetValue()))
        dValue = *d;
}

void CPropertyPage::DDX_Check(bool bSave, wxCheckBox* pCheck, bool& bValue)
{
    if (bSave)
        bValue = pCheck->GetValue();
    else
        pCheck->SetValue(bValue);
}
