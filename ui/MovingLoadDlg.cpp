/*
 * Collects the settings for one moving-load analysis: a bridge, a load model and the step
 * settings. OnInitDialog fills both lists and selects their first lines, list events keep the
 * chosen positions, and OnOK closes only after both positions are checked and the single
 * bridge–load-model pair passes the step-settings check.
 */
#include "ui/MovingLoadDlg.h"

#include "analysis/StepSettingsCheck.h"
#include "res/DialogIds.h"
#include "res/resource.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CMovingLoadDlg, CStepSettingsDlg);

CMovingLoadDlg::CMovingLoadDlg(wxWindow* pParent)
    : CStepSettingsDlg(pParent, IDD_MOVINGLOAD, "Moving Load Analysis", wxSize(245, 231), 0.0)
{
    AddGroup("System Configuration", 7, 7, 231, 142);
    AddStatic(wxID_ANY, "Select bridge:", 14, 19, 100, 8);
    m_listBridge = AddList(IDC_LIST_BRIDGES, 14, 30, 106, 112);
    AddStatic(wxID_ANY, "Select loadmodel:", 125, 19, 100, 8);
    m_listLoadModel = AddList(IDC_LIST_LOADMODELS, 125, 30, 106, 112);
    AddStepGroup(7, 154, 231);
    AddOkCancel(134, 212);

    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeBridges(); }, IDC_LIST_BRIDGES);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeLoadModels(); }, IDC_LIST_LOADMODELS);
}

void CMovingLoadDlg::DoDataExchange(CDataExchange& dx)
{
    // Only the step settings are exchanged; the choices travel as list positions.
    ExchangeStepSettings(dx);
}

bool CMovingLoadDlg::OnInitDialog()
{
    FillBridgeList();
    FillLoadModelList();
    // The positions start at 0, matching these first lines, because a selection made in code sends
    // no list event.
    SelectFirstLine(m_listBridge);
    SelectFirstLine(m_listLoadModel);
    ShowStepMethod();
    UpdateData(false);
    return true;
}

void CMovingLoadDlg::FillBridgeList()
{
    FillElementList(m_listBridge, m_vBridge);
}

void CMovingLoadDlg::FillLoadModelList()
{
    FillElementList(m_listLoadModel, m_vLoadModel);
}

void CMovingLoadDlg::OnLbnSelchangeBridges()
{
    m_nSelBridge = m_listBridge->GetSelection();
}

void CMovingLoadDlg::OnLbnSelchangeLoadModels()
{
    m_nSelLoadModel = m_listLoadModel->GetSelection();
}

void CMovingLoadDlg::OnOK()
{
    // The short-circuit order means the lambda indexes m_vBridge and m_vLoadModel only after both
    // positions are checked.
    if (UpdateData(true) &&
        Require(IsElementIndex(m_nSelBridge, m_vBridge.size()), "There are no bridges to choose from.",
                m_listBridge) &&
        Require(IsElementIndex(m_nSelLoadModel, m_vLoadModel.size()),
                "There are no load models to choose from.", m_listLoadModel) &&
        CheckStepSettings() && CheckStepSettingsFor([this](CStepSettingsCheck& check) {
            const auto& pBridge = m_vBridge[static_cast<std::size_t>(m_nSelBridge)];
            LeaveUnanalysableSpans(*pBridge);
            // This check keeps whole results, which the reference-set dialog does not ask for.
            check.SetKeptForm(KeptForm::kWholeResults);
            // Exactly one pair is checked: the chosen bridge's beam with the chosen load model.
            check.Add(pBridge->GetBeam(), m_vLoadModel[static_cast<std::size_t>(m_nSelLoadModel)]);
        }))
        EndDialog(wxID_OK);
}
