/*
 * Builds the overview page's controls by hand in dialog units and fills them from the model given
 * to SetLoadModel. DoDataExchange moves the description and the id between the fields and the
 * page's members. The page hands the same shared model to a drawing control. SetLoadModel must run
 * before OnInitDialog, which refuses to start without a model. Every keystroke in the description
 * is written straight into the model, and leaving the page is refused while DescriptionRefusal
 * objects to the text.
 */
#include "ui/PropPageLMOverview.h"

#include <wx/textctrl.h>

#include "model/LoadModel.h"
#include "platform/MessageBox.h"
#include "res/LoadModelIds.h"
#include "ui/DescriptionRefusal.h"
#include "ui/DrawLoadModelCtrl.h"

CPropPageLMOverview::CPropPageLMOverview() : CPropertyPage(IDD_LOADMODEL_OVERVIEW, wxT("Overview")) {}

void CPropPageLMOverview::CreateControls()
{
    AddStatic(wxT("Description:"), 7, 7, 40, 10);
    wxRect rc = DlgRect(47, 7, 227, 12);
    m_DescriptionEdit = new wxTextCtrl(this, IDC_LM_DESCRIPTION, wxString(), rc.GetPosition(), rc.GetSize());
    // The id field is wide enough for the largest id and keeps its right
    // edge; the label "ID" moves left with it.
    rc = DlgRect(336, 7, 19, 12);
    m_pIDEdit = new wxTextCtrl(this, IDC_LM_ID, wxString(), rc.GetPosition(), rc.GetSize());
    // The id is only shown here, so its field is disabled.
    m_pIDEdit->Enable(false);
    // The growth is the width FieldWidthFor gives for the largest 32-bit id, less the template
    // width. Moving x left by that much keeps the right edge in place: if the text needs 60 px and
    // the template gives 40, the field starts 20 px further left.
    const int nGrowth = FieldWidthFor(m_pIDEdit, wxT("4294967295"), rc.width) - rc.width;
    m_pIDEdit->SetSize(rc.x - nGrowth, rc.y, rc.width + nGrowth, rc.height);
    wxRect rcLabel = DlgRect(322, 8, 8, 8);
    rcLabel.x -= nGrowth;
    AddStatic(wxT("ID"), rcLabel);
    rc = DlgRect(7, 28, 348, 162);
    m_LoadModelCtrl = new CDrawLoadModelCtrl(this, IDC_LM_DRAWING, rc.GetPosition(), rc.GetSize());
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeDescription(); }, IDC_LM_DESCRIPTION);
}

void CPropPageLMOverview::DoDataExchange(bool bSaveAndValidate)
{
    DDX_Text(bSaveAndValidate, m_DescriptionEdit, m_strDescription);
    DDX_Text(bSaveAndValidate, m_pIDEdit, m_nID);
}

void CPropPageLMOverview::SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel)
{
    m_pLoadModel = std::move(pLoadModel);
    if (!m_pLoadModel)
        return;
    m_strDescription = wxString(m_pLoadModel->GetDescription().GetString());
    m_nID = static_cast<int>(m_pLoadModel->GetID());
}

bool CPropPageLMOverview::OnInitDialog()
{
    // Without a model the base dialog is never initialised and the page reports failure.
    if (!m_pLoadModel)
        return false;
    CPropertyPage::OnInitDialog();
    m_LoadModelCtrl->SetLoadModel(m_pLoadModel);
    m_LoadModelCtrl->SetBkColor(wxColour(255, 255, 255));
    // Pushes the description and id that SetLoadModel stored into the fields, which is why
    // SetLoadModel has to be called first.
    UpdateData(false);
    return true;
}

bool CPropPageLMOverview::OnSetActive()
{
    // Redraws the drawing, so changes made on other pages appear each time this page is entered.
    m_LoadModelCtrl->Refresh(false);
    return CPropertyPage::OnSetActive();
}

bool CPropPageLMOverview::OnKillActive()
{
    // An empty refusal means the text is acceptable and the base class decides.
    const wxString refusal = DescriptionRefusal(m_DescriptionEdit->GetValue());
    if (refusal.empty())
        return CPropertyPage::OnKillActive();
    QELMessageBox(refusal, wxOK | wxICON_EXCLAMATION);
    m_DescriptionEdit->SetFocus();
    m_DescriptionEdit->SelectAll();
    return false;
}

void CPropPageLMOverview::OnEnChangeDescription()
{
    if (!m_pLoadModel)
        return;
    // Reads both fields back, but only the description is written to the model.
    UpdateData(true);
    m_pLoadModel->SetDescription(CString(m_strDescription.ToStdWstring()));
}
