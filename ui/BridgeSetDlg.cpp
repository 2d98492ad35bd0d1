/*
 * Edits one bridge set, whose bridges are given either by a step between the first and last span
 * lengths or by a count. SetBridgeSet copies the set's values into the fields. OnInitDialog ticks
 * the radios, enables the step or number edit through the same handlers the radios call, and
 * disables the edits for a set that is not editable. OnOK reads the controls, runs CheckFields,
 * builds a new set by step or by number, and checks its spans. Only after that does it replace the
 * held pointer, so the set it was given is never written. GetBridgeSet returns a copy.
 */
#include "ui/BridgeSetDlg.h"

#include <cmath>

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/DataExchange.h"
#include "res/DialogIds.h"
#include "res/resource.h"
#include "ui/BridgeDlg.h"
#include "ui/ElementHeadingExchange.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CBridgeSetDlg, CDdxDialog);

// The step and number edits start disabled, together with their unit labels. OnInitDialog enables
// the pair that matches the set's mode.
CBridgeSetDlg::CBridgeSetDlg(wxWindow* pParent)
    : CDdxDialog(pParent, IDD_BRIDGESET, "Add Bridge Set", wxSize(177, 225))
{
    AddStatic(wxID_ANY, "Description of this set of bridges:", 7, 7, 160, 8);
    m_editDescription = AddEdit(IDC_DESCRIPTION, 7, 18, 163, 14);
    AddStatic(wxID_ANY, "ID", 7, 41, 10, 8);
    AddEdit(IDC_ID, 20, 38, 40, 14)->Disable();
    AddGroup("Configuration", 7, 58, 163, 30);
    AddRadio(IDC_ONE_SPAN, "One span", 14, 71, 48, 10, true);
    AddRadio(IDC_TWO_SPAN, "Two span", 64, 71, 48, 10);
    AddRadio(IDC_THREE_SPAN, "Three span", 114, 71, 52, 10);
    AddGroup("Span range", 7, 94, 163, 32);
    AddStatic(wxID_ANY, "From (m)", 14, 109, 32, 8);
    m_editFrom = AddEdit(IDC_FROM, 48, 106, 35, 14);
    AddStatic(wxID_ANY, "To (m)", 95, 109, 26, 8);
    m_editTo = AddEdit(IDC_TO, 125, 106, 38, 14);
    AddGroup("Number of bridges", 7, 132, 163, 52);
    AddRadio(IDC_BY_STEP, "By step:", 14, 145, 54, 12, true);
    m_editStep = AddEdit(IDC_SET_STEP, 70, 144, 45, 14);
    m_staticStepUnit = AddStatic(IDC_STEP_UNIT, "m", 120, 147, 20, 8);
    AddRadio(IDC_BY_NUMBER, "By number:", 14, 164, 54, 12);
    m_editNumber = AddEdit(IDC_NUMBER, 70, 163, 45, 14);
    m_staticNumberUnit = AddStatic(IDC_NOSTEPS_UNIT, "#", 120, 166, 20, 8);
    for (wxWindow* p : {static_cast<wxWindow*>(m_editStep), static_cast<wxWindow*>(m_staticStepUnit),
                        static_cast<wxWindow*>(m_editNumber), static_cast<wxWindow*>(m_staticNumberUnit)})
        p->Disable();
    AddOkCancel(66, 204);

    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeDescription(); }, IDC_DESCRIPTION);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeFrom(); }, IDC_FROM);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeTo(); }, IDC_TO);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeStep(); }, IDC_SET_STEP);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeNumber(); }, IDC_NUMBER);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedOneSpan(); }, IDC_ONE_SPAN);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedTwoSpan(); }, IDC_TWO_SPAN);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedThreeSpan(); }, IDC_THREE_SPAN);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedByStep(); }, IDC_BY_STEP);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedByNumber(); }, IDC_BY_NUMBER);
}

// Dereferences the pointer, so it must not be null. The count comes from GetNoBridges, so a
// by-step set also shows how many bridges it holds.
void CBridgeSetDlg::SetBridgeSet(std::shared_ptr<CBridgeSet> pBridgeSet)
{
    m_pBridgeSet = std::move(pBridgeSet);
    m_strDescription = m_pBridgeSet->GetDescription();
    m_nID = m_pBridgeSet->GetID();
    m_dFrom = m_pBridgeSet->GetStartL();
    m_dTo = m_pBridgeSet->GetEndL();
    m_dStep = m_pBridgeSet->GetStep();
    m_nNumber = m_pBridgeSet->GetNoBridges();
    m_bByStep = m_pBridgeSet->IsByStep();
    m_nConfig = m_pBridgeSet->GetConfig();
}

// Returns a copy. A default set comes back only when SetBridgeSet was never called, and the
// assertion reports that in debug builds.
CBridgeSet CBridgeSetDlg::GetBridgeSet() const
{
    wxASSERT_MSG(m_pBridgeSet, "CBridgeSetDlg used without a bridge set");
    return m_pBridgeSet ? *m_pBridgeSet : CBridgeSet();
}

// Step and number are both exchanged in either mode. CheckFields looks only at the one the current
// mode uses.
void CBridgeSetDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeDescriptionAndID(dx, m_strDescription, m_nID);
    dx.Real(IDC_FROM, m_dFrom);
    dx.Real(IDC_TO, m_dTo);
    dx.Real(IDC_SET_STEP, m_dStep);
    dx.Unsigned(IDC_NUMBER, m_nNumber);
}

bool CBridgeSetDlg::OnInitDialog()
{
    if (const int nRadio = ConfigRadioID(m_nConfig))
        wxStaticCast(FindWindow(nRadio), wxRadioButton)->SetValue(true);
    // SetValue on a radio sends no radio event in wxWidgets, so the mode handler is called
    // directly to enable the matching edit.
    wxStaticCast(FindWindow(m_bByStep ? IDC_BY_STEP : IDC_BY_NUMBER), wxRadioButton)->SetValue(true);
    if (m_bByStep)
        OnBnClickedByStep();
    else
        OnBnClickedByNumber();
    m_bEditable = m_pBridgeSet && m_pBridgeSet->IsEditable();
    // This comes after the mode handler, so the handler's Enable cannot undo the disabling of a
    // set that is not editable.
    if (!m_bEditable)
    {
        for (wxWindow* p : {m_editDescription, m_editFrom, m_editTo, m_editStep, m_editNumber})
            p->Disable();
    }
    UpdateData(false);
    return true;
}

void CBridgeSetDlg::OnEnChangeDescription()
{
    UpdateDataWhileTyping();
}

void CBridgeSetDlg::OnEnChangeFrom()
{
    UpdateDataWhileTyping();
}

void CBridgeSetDlg::OnEnChangeTo()
{
    UpdateDataWhileTyping();
}

void CBridgeSetDlg::OnEnChangeStep()
{
    UpdateDataWhileTyping();
}

void CBridgeSetDlg::OnEnChangeNumber()
{
    UpdateDataWhileTyping();
}

// Radio clicks write the configuration straight into the field, because DoDataExchange does not
// carry it.
void CBridgeSetDlg::OnBnClickedOneSpan()
{
    m_nConfig = kOneSpan;
}

void CBridgeSetDlg::OnBnClickedTwoSpan()
{
    m_nConfig = kTwoSpan;
}

void CBridgeSetDlg::OnBnClickedThreeSpan()
{
    m_nConfig = kThreeSpan;
}

// Only the edit and unit of the chosen mode are enabled, so the user types just one of step or
// number.
void CBridgeSetDlg::OnBnClickedByStep()
{
    m_bByStep = true;
    m_staticStepUnit->Enable();
    m_editStep->Enable();
    m_staticNumberUnit->Disable();
    m_editNumber->Disable();
}

void CBridgeSetDlg::OnBnClickedByNumber()
{
    m_bByStep = false;
    m_staticStepUnit->Disable();
    m_editStep->Disable();
    m_staticNumberUnit->Enable();
    m_editNumber->Enable();
}

// Returns false at the first refusal, after Require has given its message and focused the named
// control.
bool CBridgeSetDlg::CheckFields()
{
    // Every bridge needs a span the analyses take, and a set at least two
    // bridges; the spans between the first and the last follow.
    if (!Require(CBridge::IsAnalysableSpanLength(m_dFrom),
                 "The first span length must be " + SpanLengthRangeText() + ".", m_editFrom) ||
        !Require(CBridge::IsAnalysableSpanLength(m_dTo),
                 "The last span length must be " + SpanLengthRangeText() + ".", m_editTo) ||
        !Require(ConfigRadioID(m_nConfig) != 0, "Please choose one, two or three spans."))
        return false;
    // By number, the count must lie between 2 and kMaxBridges.
    if (!m_bByStep)
        return Require(m_nNumber >= 2, "The number of bridges must be at least 2.", m_editNumber) &&
               Require(m_nNumber <= kMaxBridges,
                       wxString::Format("A bridge set may hold at most %u bridges.", kMaxBridges), m_editNumber);
    // A step no longer than To minus From gives at least two bridges. For example, From 10 and To
    // 10 leaves a range of 0, so every positive step is refused.
    if (!Require(m_dStep > 0.0, "The step must be greater than 0.", m_editStep) ||
        !Require(m_dTo >= m_dFrom, "The last span length must not be less than the first.", m_editTo) ||
        !Require(m_dStep <= m_dTo - m_dFrom, "The step must not be longer than the span range.", m_editStep))
        return false;
    // The count of bridges by step. From 10 to 30 with step 5 gives floor(20/5)+1 = 5 bridges.
    // With step 7 it gives floor(20/7)+1 = 3. The sum is done in double, so a huge count is
    // compared without integer overflow.
    const double dBridges = std::floor((m_dTo - m_dFrom) / m_dStep) + 1.0;
    return Require(dBridges <= kMaxBridges,
                   wxString::Format("A bridge set may hold at most %u bridges.", kMaxBridges), m_editStep);
}

void CBridgeSetDlg::OnOK()
{
    // Read and checked before the held set is replaced, so that a refused OK
    // followed by Cancel still gives back the set unchanged.
    if (!UpdateData(true))
        return;
    // A set that is not editable skips the checks and the rebuild, and is handed back as it was.
    if (m_bEditable)
    {
        if (!CheckFields())
            return;
        const auto config = static_cast<BridgeConfig>(m_nConfig);
        // The two constructors differ only in the fifth argument: a double step or an unsigned
        // count.
        auto pSet = m_bByStep ? std::make_shared<CBridgeSet>(m_nID, m_strDescription, m_dFrom, m_dTo, m_dStep, config)
                              : std::make_shared<CBridgeSet>(m_nID, m_strDescription, m_dFrom, m_dTo,
                                                             static_cast<unsigned>(m_nNumber), config);
        // The spans run between the first and the last, but rounding may
        // carry the last one a bit past the last length typed.
        if (!Require(pSet->HasAnalysableSpans(),
                     "The last span length must be " + SpanLengthRangeText() + ".", m_editTo))
            return;
        // The pointer is swapped only after every check has passed, so anyone sharing the old set
        // sees no change.
        m_pBridgeSet = std::move(pSet);
    }
    EndDialog(wxID_OK);
}
