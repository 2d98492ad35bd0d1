/*
 * Edits one bridge. SetBridge copies the bridge's values into the fields before the dialog opens.
 * OnInitDialog ticks the configuration radio and pushes the fields into the controls, and the
 * radio and text handlers keep the fields current as the user clicks and types. OnOK reads the
 * controls back, checks them only for an editable bridge, and then swaps the held pointer for a
 * newly built bridge. GetBridge returns a copy of whatever is held. The two free helpers are also
 * used by the bridge-set editor.
 */
#include "ui/BridgeDlg.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "platform/DataExchange.h"
#include "res/DialogIds.h"
#include "res/resource.h"
#include "ui/ElementHeadingExchange.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CBridgeDlg, CDdxDialog);

// The model gives the range as a UTF-8 std::string, which is decoded here so that messages can
// join it to other wxString text.
wxString SpanLengthRangeText()
{
    return wxString::FromUTF8(CBridge::AnalysableSpanLengthsText());
}

// Callers treat 0 as "no radio": OnInitDialog then leaves the default radio ticked, and OnOK
// refuses the value. For example, nConfig 4 gives 0.
int ConfigRadioID(std::int32_t nConfig)
{
    switch (nConfig)
    {
    case kOneSpan:
        return IDC_ONE_SPAN;
    case kTwoSpan:
        return IDC_TWO_SPAN;
    case kThreeSpan:
        return IDC_THREE_SPAN;
    }
    return 0;
}

// The ID edit is disabled, so the user can see the ID but never type one. Each Bind routes a
// control's event, chosen by its ID, to the matching handler.
CBridgeDlg::CBridgeDlg(wxWindow* pParent) : CDdxDialog(pParent, IDD_BRIDGE, "Define Bridge", wxSize(177, 129))
{
    AddStatic(wxID_ANY, "Description:", 7, 7, 100, 8);
    m_editDescription = AddEdit(IDC_DESCRIPTION, 7, 18, 163, 14);
    AddStatic(wxID_ANY, "ID", 7, 41, 10, 8);
    AddEdit(IDC_ID, 20, 38, 40, 14)->Disable();
    AddStatic(wxID_ANY, "Span length (m)", 70, 41, 56, 8);
    m_editSpanLength = AddEdit(IDC_SPAN_LENGTH, 128, 38, 42, 14);
    AddGroup("Configuration", 7, 58, 163, 30);
    m_btnOneSpan = AddRadio(IDC_ONE_SPAN, "One span", 14, 71, 48, 10, true);
    AddRadio(IDC_TWO_SPAN, "Two span", 64, 71, 48, 10);
    AddRadio(IDC_THREE_SPAN, "Three span", 114, 71, 52, 10);
    AddOkCancel(66, 108);

    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedOneSpan(); }, IDC_ONE_SPAN);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedTwoSpan(); }, IDC_TWO_SPAN);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedThreeSpan(); }, IDC_THREE_SPAN);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeDescription(); }, IDC_DESCRIPTION);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeSpanLength(); }, IDC_SPAN_LENGTH);
}

// Dereferences the pointer, so it must not be null.
void CBridgeDlg::SetBridge(std::shared_ptr<CBridge> pBridge)
{
    m_pBridge = std::move(pBridge);
    m_strDescription = m_pBridge->GetDescription();
    m_nID = m_pBridge->GetID();
    m_dSpanLength = m_pBridge->GetSpanLength();
    m_nConfig = m_pBridge->GetConfig();
}

// Returns a copy, so the caller's edits never reach the held bridge. A default bridge comes back
// only when SetBridge was never called, and the assertion reports that in debug builds.
CBridge CBridgeDlg::GetBridge() const
{
    wxASSERT_MSG(m_pBridge, "CBridgeDlg used without a bridge");
    return m_pBridge ? *m_pBridge : CBridge();
}

// The configuration is not exchanged here. The radio handlers and OnInitDialog carry it instead.
void CBridgeDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeDescriptionAndID(dx, m_strDescription, m_nID);
    dx.Real(IDC_SPAN_LENGTH, m_dSpanLength);
}

// The radio is ticked before UpdateData(false). The controls are then disabled for a bridge that
// is not editable, and for such a bridge OnOK skips its checks.
bool CBridgeDlg::OnInitDialog()
{
    if (const int nRadio = ConfigRadioID(m_nConfig))
        wxStaticCast(FindWindow(nRadio), wxRadioButton)->SetValue(true);
    UpdateData(false);
    m_bEditable = m_pBridge && m_pBridge->IsEditable();
    m_editDescription->Enable(m_bEditable);
    m_editSpanLength->Enable(m_bEditable);
    m_btnOneSpan->Enable(m_bEditable);
    return true;
}

// Radio clicks write the configuration straight into the field, because DoDataExchange does not
// carry it.
void CBridgeDlg::OnBnClickedOneSpan()
{
    m_nConfig = kOneSpan;
}

void CBridgeDlg::OnBnClickedTwoSpan()
{
    m_nConfig = kTwoSpan;
}

void CBridgeDlg::OnBnClickedThreeSpan()
{
    m_nConfig = kThreeSpan;
}

// Each change of text runs UpdateDataWhileTyping, so the fields follow the controls while the user
// types.
void CBridgeDlg::OnEnChangeDescription()
{
    UpdateDataWhileTyping();
}

void CBridgeDlg::OnEnChangeSpanLength()
{
    UpdateDataWhileTyping();
}

void CBridgeDlg::OnOK()
{
    // The fields are read and checked before the held bridge is replaced, so
    // a refused OK followed by Cancel still gives back the bridge unchanged.
    if (!UpdateData(true))
        return;
    // A bridge that is not editable skips the checks and is handed back as it was.
    if (m_bEditable)
    {
        // Only spans the analyses take, and one of the configurations a beam is built from.
        if (!Require(CBridge::IsAnalysableSpanLength(m_dSpanLength),
                     "The span length must be " + SpanLengthRangeText() + ".", m_editSpanLength) ||
            !Require(ConfigRadioID(m_nConfig) != 0, "Please choose one, two or three spans.", m_btnOneSpan))
            return;
        // A new object replaces the pointer, so anyone else sharing the old bridge sees no change.
        // The cast stays in range because ConfigRadioID has just accepted m_nConfig.
        m_pBridge = std::make_shared<CBridge>(m_nID, m_strDescription, static_cast<BridgeConfig>(m_nConfig),
                                              m_dSpanLength);
    }
    EndDialog(wxID_OK);
}
