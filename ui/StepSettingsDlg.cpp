/*
 * A shared base for dialogs that set the step of a moving-load analysis, either by distance or by
 * number of steps. A derived dialog places the group with AddStepGroup and exchanges the two
 * fields with ExchangeStepSettings. Once the dialog is open it calls ShowStepMethod, so the radio
 * and the enabled field match m_bUseStepDistance. On OK it checks the selected value with
 * CheckStepSettings and then with CheckStepSettingsFor. The radio handlers flip the flag and the
 * enabled fields together, and both values are kept whichever method is chosen.
 */
#include "ui/StepSettingsDlg.h"

#include <cmath>
#include <stdexcept>

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analysis/StepSettingsCheck.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "platform/DataExchange.h"
#include "res/DialogIds.h"

// m_dStepDistance starts from the caller's value. m_nNoSteps starts at 0, which CheckStepSettings
// refuses until the user types a count.
CStepSettingsDlg::CStepSettingsDlg(wxWindow* pParent, int nIDTemplate, const wxString& strCaption,
                                   const wxSize& sizeDlgUnits, double dStepDistance)
    : CDdxDialog(pParent, nIDTemplate, strCaption, sizeDlgUnits), m_dStepDistance(dStepDistance)
{
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedUseStep(); }, IDC_USE_STEP);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedUseNoSteps(); }, IDC_USE_NOSTEPS);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeStep(); }, IDC_STEP);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeNoSteps(); }, IDC_NOSTEPS);
}

void CStepSettingsDlg::AddStepGroup(int x, int y, int cx)
{
    // The box is 52 high to hold two rows, at y + 12 and y + 31.
    AddGroup("Analysis Configuration", x, y, cx, 52);
    AddRadio(IDC_USE_STEP, "Use step distance:", x + 7, y + 14, 80, 10, true);
    m_editStepDistance = AddEdit(IDC_STEP, x + 92, y + 12, 50, 14);
    m_staticStepUnit = AddStatic(IDC_STEP_UNIT, "m", x + 147, y + 15, 20, 8);
    AddRadio(IDC_USE_NOSTEPS, "Use no. of steps:", x + 7, y + 33, 80, 10);
    m_editNoSteps = AddEdit(IDC_NOSTEPS, x + 92, y + 31, 50, 14);
    m_staticNoStepsUnit = AddStatic(IDC_NOSTEPS_UNIT, "#", x + 147, y + 34, 20, 8);
    // Both fields stay greyed until the dialog opens and shows the caller's method.
    for (wxWindow* p : {static_cast<wxWindow*>(m_editStepDistance), static_cast<wxWindow*>(m_staticStepUnit),
                        static_cast<wxWindow*>(m_editNoSteps), static_cast<wxWindow*>(m_staticNoStepsUnit)})
        p->Disable();
}

void CStepSettingsDlg::ExchangeStepSettings(CDataExchange& dx)
{
    dx.Real(IDC_STEP, m_dStepDistance);
    dx.Unsigned(IDC_NOSTEPS, m_nNoSteps);
}

void CStepSettingsDlg::ShowStepMethod()
{
    // SetValue on a radio button sends no event, so the matching handler is called here to set the
    // flag and enable the fields.
    const int nRadio = m_bUseStepDistance ? IDC_USE_STEP : IDC_USE_NOSTEPS;
    wxStaticCast(FindWindow(nRadio), wxRadioButton)->SetValue(true);
    if (m_bUseStepDistance)
        OnBnClickedUseStep();
    else
        OnBnClickedUseNoSteps();
}

void CStepSettingsDlg::EnableStepFields(bool bByDistance)
{
    // Each unit label follows its field, so only the chosen method's row looks active.
    m_staticStepUnit->Enable(bByDistance);
    m_editStepDistance->Enable(bByDistance);
    m_staticNoStepsUnit->Enable(!bByDistance);
    m_editNoSteps->Enable(!bByDistance);
}

void CStepSettingsDlg::OnBnClickedUseStep()
{
    m_bUseStepDistance = true;
    EnableStepFields(true);
}

void CStepSettingsDlg::OnBnClickedUseNoSteps()
{
    m_bUseStepDistance = false;
    EnableStepFields(false);
}

void CStepSettingsDlg::OnEnChangeStep()
{
    UpdateDataWhileTyping();
}

void CStepSettingsDlg::OnEnChangeNoSteps()
{
    UpdateDataWhileTyping();
}

// Only the value that the flag selects is checked; the other field may hold anything. isfinite
// turns away an infinite step, which would pass the > 0 test on its own.
bool CStepSettingsDlg::CheckStepSettings()
{
    // The analyses refuse these by throwing, and nothing above them catches.
    if (m_bUseStepDistance)
        return Require(std::isfinite(m_dStepDistance) && m_dStepDistance > 0.0,
                       "The step distance must be greater than 0.", m_editStepDistance);
    // The count is unsigned, so 0 is the only value refused here.
    return Require(m_nNoSteps > 0, "The number of steps must be at least 1.", m_editNoSteps);
}

void CStepSettingsDlg::LeaveUnanalysableSpans(const CBridge& bridge)
{
    // An empty problem text means the spans can be analysed. Otherwise the text becomes the
    // exception message. CheckStepSettingsFor's first catch swallows it, so the dialog accepts and
    // the analysis reports the problem by name.
    if (!bridge.SpanLengthProblem().empty())
        throw std::domain_error(bridge.SpanLengthProblem());
}

void CStepSettingsDlg::LeaveUnanalysableSpans(const CBridgeSet& set)
{
    if (!set.SpanLengthProblem().empty())
        throw std::domain_error(set.SpanLengthProblem());
}

// addTasks registers the analyses the choice asks for. If it throws, as LeaveUnanalysableSpans
// does, the choice is accepted, and the analysis reports the problem itself later.
bool CStepSettingsDlg::CheckStepSettingsFor(const std::function<void(CStepSettingsCheck&)>& addTasks)
{
    CStepSettingsCheck check;
    try
    {
        addTasks(check);
    }
    catch (const std::exception&)
    {
        return true;
    }
    // A refusal of the step is shown on the field of the method the flag selects.
    wxTextCtrl* pField = m_bUseStepDistance ? m_editStepDistance : m_editNoSteps;
    try
    {
        // invalid_argument and length_error are taken as refusals of the step. Their handlers come
        // before the general std::exception handler because the first matching catch clause wins.
        // Any other exception falls through, and the dialog accepts.
        check.Check(m_bUseStepDistance, m_nNoSteps, m_dStepDistance);
    }
    catch (const std::invalid_argument& e)
    {
        return Require(false, wxString::FromUTF8(e.what()), pField);
    }
    catch (const std::length_error& e)
    {
        return Require(false, wxString::FromUTF8(e.what()), pField);
    }
    catch (const std::exception&)
    {
        // Not about the step: the analysis reports it.
    }
    return true;
}
