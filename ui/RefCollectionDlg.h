#pragma once
// Editor of a reference collection: which bridge sets and load-model
// ensembles it combines, its description and its step settings. A tick or
// untick changes the collection at once, so the caller hands in a new
// collection or a copy and keeps it only after OK; the description and step
// settings are stored at OK.
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/ReferenceCollection.h"
#include "model/BridgeSet.h"
#include "model/LoadModelEnsemble.h"
#include "model/String.h"
#include "ui/StepSettingsDlg.h"

class CRefCollectionDlg : public CStepSettingsDlg
{
public:
    explicit CRefCollectionDlg(wxWindow* pParent = nullptr);

    // The three setters come before the dialog opens.
    void SetCollection(std::shared_ptr<CReferenceCollection> pCollection);
    void SetBridgeSets(std::vector<std::shared_ptr<CBridgeSet>> vBridgeSet);
    void SetEnsembles(std::vector<std::shared_ptr<CLoadModelEnsemble>> vEnsemble);

    void FillBridgeSetList();
    void FillEnsembleList();
    // Widens the lists (and the dialog) so that their lines show whole.
    void FitListsToLines();
    void OnEnChangeDescription();
    void OnLbnSelchangeBridgeSets();
    void OnLbnSelchangeEnsembles();
    // nLine: the line whose check mark the user changed.
    void OnChkChangeBridgeSets(int nLine);
    void OnChkChangeEnsembles(int nLine);
    void OnOK() override;

    wxTextCtrl* m_editDescription = nullptr;
    CString m_strDescription;
    std::uint32_t m_nID = 0;
    std::shared_ptr<CReferenceCollection> m_pCollection;
    wxCheckListBox* m_listBridgeSet = nullptr;
    std::int32_t m_nSelBridgeSet = 0;
    std::vector<std::shared_ptr<CBridgeSet>> m_vBridgeSet;
    wxCheckListBox* m_listEnsemble = nullptr;
    std::int32_t m_nSelEnsemble = 0;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> m_vLoadModelEnsemble;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

    wxDECLARE_CLASS(CRefCollectionDlg);
};
