/*
 * Sets up a bridge-range analysis. The caller fills the bridge-set and load-model vectors.
 * OnInitDialog lists them and selects the first line of each, and the selection handlers record
 * the chosen indices. OnOK checks, in order: that the controls were read, that both indices lie in
 * their vectors, the step settings alone, and then the step settings against every beam of the
 * chosen set paired with the chosen load model. The dialog closes with OK only when every check
 * passes.
 */
#include "ui/BridgeRangeDlg.h"

#include "analysis/StepSettingsCheck.h"
#include "res/DialogIds.h"
#include "res/resource.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CBridgeRangeDlg, CStepSettingsDlg);

CBridgeRangeDlg::CBridgeRangeDlg(wxWindow* pParent)
    : CStepSettingsDlg(pParent, IDD_BRIDGERANGE, "Bridge Range Analysis", wxSize(245, 231), 0.0)
{
    AddGroup("System Configuration", 7, 7, 231, 142);
    AddStatic(wxID_ANY, "Select bridge set:", 14, 19, 100, 8);
    m_listBridgeSet = AddList(IDC_LIST_BRIDGESETS, 14, 30, 106, 112);
    AddStatic(wxID_ANY, "Select loadmodel:", 125, 19, 100, 8);
    m_listLoadModel = AddList(IDC_LIST_LOADMODELS, 125, 30, 106, 112);
    AddStepGroup(7, 154, 231);
    AddOkCancel(134, 212);

    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeBridgeSets(); }, IDC_LIST_BRIDGESETS);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeLoadModels(); }, IDC_LIST_LOADMODELS);
}

// Only the step settings go through the exchange. The list choices are kept by the selection
// handlers.
void CBridgeRangeDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeStepSettings(dx);
}

// The lists are filled before their first lines are selected, which matches the indices' default
// of 0.
bool CBridgeRangeDlg::OnInitDialog()
{
    FillBridgeSetList();
    FillLoadModelList();
    SelectFirstLine(m_listBridgeSet);
    SelectFirstLine(m_listLoadModel);
    ShowStepMethod();
    UpdateData(false);
    return true;
}

void CBridgeRangeDlg::FillBridgeSetList()
{
    FillElementList(m_listBridgeSet, m_vBridgeSet);
}

void CBridgeRangeDlg::FillLoadModelList()
{
    FillElementList(m_listLoadModel, m_vLoadModel);
}

// GetSelection returns wxNOT_FOUND (-1) when no line is selected. OnOK checks the index against
// the vector before using it.
void CBridgeRangeDlg::OnLbnSelchangeBridgeSets()
{
    m_nSelBridgeSet = m_listBridgeSet->GetSelection();
}

void CBridgeRangeDlg::OnLbnSelchangeLoadModels()
{
    m_nSelLoadModel = m_listLoadModel->GetSelection();
}

void CBridgeRangeDlg::OnOK()
{
    // The && chain stops at the first refusal, so the vectors are indexed only after both indices
    // have passed IsElementIndex.
    if (UpdateData(true) &&
        Require(IsElementIndex(m_nSelBridgeSet, m_vBridgeSet.size()), "There are no bridge sets to choose from.",
                m_listBridgeSet) &&
        Require(IsElementIndex(m_nSelLoadModel, m_vLoadModel.size()),
                "There are no load models to choose from.", m_listLoadModel) &&
        CheckStepSettings() && CheckStepSettingsFor([this](CStepSettingsCheck& check) {
            // LeaveUnanalysableSpans runs on the chosen set before its beams are added. Then each
            // of the set's GetNoBridges beams is paired with the one chosen load model.
            const auto& pSet = m_vBridgeSet[static_cast<std::size_t>(m_nSelBridgeSet)];
            LeaveUnanalysableSpans(*pSet);
            for (unsigned j = 0; j < pSet->GetNoBridges(); ++j)
                check.Add(pSet->GetBeam(j), m_vLoadModel[static_cast<std::size_t>(m_nSelLoadModel)]);
        }))
        EndDialog(wxID_OK);
}
