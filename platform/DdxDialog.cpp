/*
 * Builds dialogs from controls placed in dialog units and moves values between those controls and
 * the members a subclass names in DoDataExchange. Showing the dialog fires the init event, which
 * fills the controls before OnInitDialog runs. The OK button reads the controls back and closes
 * only if that exchange succeeds, while Cancel closes at once. The Add helpers share one
 * remembered label: a static text or radio button sets it, the next edit field takes it as its
 * field name, and any other control placed in between clears it.
 */
#include "platform/DdxDialog.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/DataExchange.h"
#include "platform/MessageBox.h"

CDdxDialog::CDdxDialog(wxWindow* pParent, int nIDTemplate, const wxString& strCaption,
                       const wxSize& sizeDlgUnits)
    : wxDialog(pParent, nIDTemplate, strCaption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    // The dialog is created at default size and then given its client area, converted from dialog
    // units so the layout follows the dialog font.
    SetClientSize(ConvertDialogToPixels(sizeDlgUnits));
    Bind(wxEVT_INIT_DIALOG, &CDdxDialog::OnInitDialogEvent, this);
    Bind(wxEVT_BUTTON, &CDdxDialog::OnButtonOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CDdxDialog::OnButtonCancel, this, wxID_CANCEL);
}

bool CDdxDialog::UpdateData(bool bSaveAndValidate)
{
    return Exchange(bSaveAndValidate, false);
}

bool CDdxDialog::UpdateDataWhileTyping()
{
    return Exchange(true, true);
}

bool CDdxDialog::Exchange(bool bSaveAndValidate, bool bWhileTyping)
{
    // A refusal's message box must not let a change event start a second exchange.
    if (m_bInExchange)
        return false;
    m_bInExchange = true;
    CDataExchange dx(this, bSaveAndValidate, bWhileTyping);
    DoDataExchange(dx);
    m_bInExchange = false;
    return dx.IsOk();
}

void CDdxDialog::OnOK()
{
    // Reading the controls back may refuse a field; the dialog then stays open.
    if (UpdateData(true))
        EndDialog(wxID_OK);
}

void CDdxDialog::OnCancel()
{
    EndDialog(wxID_CANCEL);
}

void CDdxDialog::EndDialog(int nResult)
{
    // The code is set even when the dialog is not modal, so a dialog driven by Show can still be
    // asked how it ended.
    SetReturnCode(nResult);
    if (IsModal())
        EndModal(nResult);
    else
        Hide();
}

void CDdxDialog::Refuse(const wxString& strMessage, wxWindow* pFocus)
{
    QELMessageBox(NamedRefusal(pFocus, strMessage), wxOK | wxICON_EXCLAMATION);
    // The focus moves only after the box is closed, putting the user back on the field that was
    // refused.
    if (pFocus)
        pFocus->SetFocus();
}

bool CDdxDialog::Require(bool bOk, const wxString& strMessage, wxWindow* pFocus)
{
    if (!bOk)
        Refuse(strMessage, pFocus);
    return bOk;
}

void CDdxDialog::OnInitDialogEvent(wxInitDialogEvent& /*event*/)
{
    // Members go into the controls first, so OnInitDialog sees filled controls and may change
    // them.
    UpdateData(false);
    OnInitDialog();
}

void CDdxDialog::OnButtonOK(wxCommandEvent& /*event*/)
{
    OnOK();
}

void CDdxDialog::OnButtonCancel(wxCommandEvent& /*event*/)
{
    OnCancel();
}

wxRect CDdxDialog::DlgRect(int x, int y, int cx, int cy)
{
    return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(cx, cy)));
}

wxStaticText* CDdxDialog::AddStatic(int nID, const wxString& strText, int x, int y, int cx, int cy)
{
    const wxRect rc = DlgRect(x, y, cx, cy);
    auto* p = new wxStaticText(this, nID, strText, rc.GetPosition(), rc.GetSize());
    // Long texts wrap inside their rectangle, as in the dialog templates.
    p->Wrap(rc.GetWidth());
    // Remembered as the name of the next edit field.
    m_strLabel = strText;
    return p;
}

wxStaticBox* CDdxDialog::AddGroup(const wxString& strText, int x, int y, int cx, int cy)
{
    const wxRect rc = DlgRect(x, y, cx, cy);
    // A group caption is no field label: an edit placed after the box gets no name from it, nor
    // from a text placed before it.
    m_strLabel.clear();
    return new wxStaticBox(this, wxID_ANY, strText, rc.GetPosition(), rc.GetSize());
}

wxTextCtrl* CDdxDialog::AddEdit(int nID, int x, int y, int cx, int cy)
{
    const wxRect rc = DlgRect(x, y, cx, cy);
    auto* p = new wxTextCtrl(this, nID, wxEmptyString, rc.GetPosition(), rc.GetSize());
    SetFieldName(p, m_strLabel);
    // The label is used once: a second edit in a row gets an empty name unless another label comes
    // between.
    m_strLabel.clear();
    return p;
}

wxListBox* CDdxDialog::AddList(int nID, int x, int y, int cx, int cy, long nStyle)
{
    const wxRect rc = DlgRect(x, y, cx, cy);
    m_strLabel.clear();
    return new wxListBox(this, nID, rc.GetPosition(), rc.GetSize(), 0, nullptr,
                         wxLB_SINGLE | wxLB_ALWAYS_SB | nStyle);
}

wxCheckListBox* CDdxDialog::AddCheckList(int nID, int x, int y, int cx, int cy)
{
    const wxRect rc = DlgRect(x, y, cx, cy);
    m_strLabel.clear();
    return new wxCheckListBox(this, nID, rc.GetPosition(), rc.GetSize(), 0, nullptr,
                              wxLB_SINGLE | wxLB_ALWAYS_SB);
}

wxRadioButton* CDdxDialog::AddRadio(int nID, const wxString& strText, int x, int y, int cx, int cy,
                                    bool bFirstOfGroup)
{
    const wxRect rc = DlgRect(x, y, cx, cy);
    m_strLabel = strText;
    return new wxRadioButton(this, nID, strText, rc.GetPosition(), rc.GetSize(),
                             bFirstOfGroup ? wxRB_GROUP : 0);
}

void CDdxDialog::AddOkCancel(int x, int y)
{
    const wxRect rcOK = DlgRect(x, y, 50, 14);
    // Cancel starts 54 units right of OK: 50 for OK's width and 4 of gap.
    const wxRect rcCancel = DlgRect(x + 54, y, 50, 14);
    auto* pOK = new wxButton(this, wxID_OK, "OK", rcOK.GetPosition(), rcOK.GetSize());
    new wxButton(this, wxID_CANCEL, "Cancel", rcCancel.GetPosition(), rcCancel.GetSize());
    // Enter in the dialog presses OK.
    pOK->SetDefault();
}
