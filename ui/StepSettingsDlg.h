#pragma once
// Base of the dialogs that carry the step settings of a moving-load analysis
// (group "Analysis Configuration"): step by distance or by number of steps.
// The radios switch the flag and which field is enabled, never the values;
// the caller takes only the value that the flag selects.
#include <cstdint>
#include <functional>

#include "platform/DdxDialog.h"

class CBridge;
class CBridgeSet;
class CStepSettingsCheck;

class CStepSettingsDlg : public CDdxDialog
{
public:
    CStepSettingsDlg(wxWindow* pParent, int nIDTemplate, const wxString& strCaption,
                     const wxSize& sizeDlgUnits, double dStepDistance);

    void OnBnClickedUseStep();
    void OnBnClickedUseNoSteps();
    void OnEnChangeStep();
    void OnEnChangeNoSteps();

    bool m_bUseStepDistance = false;
    wxTextCtrl* m_editStepDistance = nullptr;
    wxStaticText* m_staticStepUnit = nullptr;
    double m_dStepDistance;
    wxTextCtrl* m_editNoSteps = nullptr;
    wxStaticText* m_staticNoStepsUnit = nullptr;
    std::uint32_t m_nNoSteps = 0;

protected:
    // The group box and its six controls, the box's corner at (x, y), cx wide, 52 high.
    void AddStepGroup(int x, int y, int cx);
    // 1005 as a real number, 1006 as an unsigned whole number.
    void ExchangeStepSettings(CDataExchange& dx);
    // Selects the radio of the flag and enables its field.
    void ShowStepMethod();
    // The value the flag selects must let an analysis step: refused otherwise.
    bool CheckStepSettings();
    // The step must also suit the analyses the choice asks for (addTasks
    // adds them): the same refusal as theirs, given while the user can still
    // change the step. Choices that cannot be analysed at all are left to the
    // analyses to report.
    bool CheckStepSettingsFor(const std::function<void(CStepSettingsCheck&)>& addTasks);
    // For addTasks: a bridge or set whose spans the analyses do not take (a
    // file may hold one) cannot be analysed at all, and the analysis says so
    // by its name, not by the step's.
    static void LeaveUnanalysableSpans(const CBridge& bridge);
    static void LeaveUnanalysableSpans(const CBridgeSet& set);

private:
    void EnableStepFields(bool bByDistance);
};
