/*
 * Collects what a new reference set is made from: a description, one bridge set, one load-model
 * ensemble and the step settings. Selections are kept as positions in m_vBridgeSet and
 * m_vLoadModelEnsemble, and OnOK accepts them only after both positions are checked and every
 * pairing of a beam with a load model passes the step-settings check.
 */
#include "ui/MakeReferenceSetDlg.h"

#include <wx/textctrl.h>

#include "analysis/StepSettingsCheck.h"
#include "platform/DataExchange.h"
#include "res/DialogIds.h"
#include "res/resource.h"
#include "ui/ElementHeadingExchange.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CMakeReferenceSetDlg, CStepSettingsDlg);

CMakeReferenceSetDlg::CMakeReferenceSetDlg(wxWindow* pParent)
    : CStepSettingsDlg(pParent, IDD_MAKEREFERENCESET, "Make Reference Set", wxSize(247, 242), 1.0)
{
    AddStatic(wxID_ANY, "Description:", 7, 10, 45, 8);
    m_editDescription = AddEdit(IDC_DESCRIPTION, 52, 7, 125, 14);
    AddStatic(wxID_ANY, "ID", 185, 10, 10, 8);
    // The id is only displayed; it still takes part in the exchange below.
    AddEdit(IDC_ID, 198, 7, 42, 14)->Disable();
    AddGroup("System Configuration", 7, 26, 233, 134);
    AddStatic(wxID_ANY, "Select bridge set:", 14, 38, 100, 8);
    m_listBridgeSet = AddList(IDC_LIST_BRIDGESETS, 14, 49, 107, 104);
    AddStatic(wxID_ANY, "Select loadmodel ensemble:", 126, 38, 107, 8);
    m_listEnsemble = AddList(IDC_LIST_ENSEMBLES, 126, 49, 107, 104);
    AddStepGroup(7, 165, 233);
    AddOkCancel(136, 222);

    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeDescription(); }, IDC_DESCRIPTION);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeBridgeSets(); }, IDC_LIST_BRIDGESETS);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeEnsembles(); }, IDC_LIST_ENSEMBLES);
}

void CMakeReferenceSetDlg::DoDataExchange(CDataExchange& dx)
{
    // Step settings are exchanged before the description and id, so both go through the same
    // UpdateData call.
    ExchangeStepSettings(dx);
    ExchangeDescriptionAndID(dx, m_strDescription, m_nID);
}

bool CMakeReferenceSetDlg::OnInitDialog()
{
    FillBridgeSetList();
    FillEnsembleList();
    // Both positions start at 0, matching these first lines: selecting in code sends no list
    // event.
    SelectFirstLine(m_listBridgeSet);
    SelectFirstLine(m_listEnsemble);
    ShowStepMethod();
    UpdateData(false);
    return true;
}

void CMakeReferenceSetDlg::FillBridgeSetList()
{
    FillElementList(m_listBridgeSet, m_vBridgeSet);
}

void CMakeReferenceSetDlg::FillEnsembleList()
{
    FillElementList(m_listEnsemble, m_vLoadModelEnsemble);
}

void CMakeReferenceSetDlg::OnEnChangeDescription()
{
    // The description is exchanged on each keystroke rather than only when OK is pressed.
    UpdateDataWhileTyping();
}

void CMakeReferenceSetDlg::OnLbnSelchangeBridgeSets()
{
    m_nSelBridgeSet = m_listBridgeSet->GetSelection();
}

void CMakeReferenceSetDlg::OnLbnSelchangeEnsembles()
{
    m_nSelEnsemble = m_listEnsemble->GetSelection();
}

void CMakeReferenceSetDlg::OnOK()
{
    // The checks run left to right and stop at the first failure, so the lambda below indexes the
    // vectors only after both positions are known to be valid.
    if (UpdateData(true) &&
        Require(IsElementIndex(m_nSelBridgeSet, m_vBridgeSet.size()), "There are no bridge sets to choose from.",
                m_listBridgeSet) &&
        Require(IsElementIndex(m_nSelEnsemble, m_vLoadModelEnsemble.size()),
                "There are no load model ensembles to choose from.", m_listEnsemble) &&
        CheckStepSettings() && CheckStepSettingsFor([this](CStepSettingsCheck& check) {
            const auto& pSet = m_vBridgeSet[static_cast<std::size_t>(m_nSelBridgeSet)];
            // Applied to the set before any of its beams are added to the check.
            LeaveUnanalysableSpans(*pSet);
            const auto& pEnsemble = m_vLoadModelEnsemble[static_cast<std::size_t>(m_nSelEnsemble)];
            // Every load model is paired with every bridge's beam: an ensemble of 3 models and a
            // set of 4 bridges give 12 pairs to check.
            for (unsigned i = 0; i < pEnsemble->GetNoLoadModels(); ++i)
                for (unsigned j = 0; j < pSet->GetNoBridges(); ++j)
                    check.Add(pSet->GetBeam(j), pEnsemble->GetLoadModel(i));
        }))
        EndDialog(wxID_OK);
}
