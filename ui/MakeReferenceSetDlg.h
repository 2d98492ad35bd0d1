#pragma once
// Set-up of a reference set: its description, a bridge set, a load-model
// ensemble and the step settings. The id is shown only.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/BridgeSet.h"
#include "model/LoadModelEnsemble.h"
#include "model/String.h"
#include "ui/StepSettingsDlg.h"

class CMakeReferenceSetDlg : public CStepSettingsDlg
{
public:
    explicit CMakeReferenceSetDlg(wxWindow* pParent = nullptr);

    void FillBridgeSetList();
    void FillEnsembleList();
    void OnEnChangeDescription();
    void OnLbnSelchangeBridgeSets();
    void OnLbnSelchangeEnsembles();
    void OnOK() override;

    CString m_strDescription;
    std::uint32_t m_nID = 0;
    wxListBox* m_listBridgeSet = nullptr;
    std::int32_t m_nSelBridgeSet = 0;
    std::vector<std::shared_ptr<CBridgeSet>> m_vBridgeSet;
    wxListBox* m_listEnsemble = nullptr;
    std::int32_t m_nSelEnsemble = 0;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> m_vLoadModelEnsemble;
    wxTextCtrl* m_editDescription = nullptr;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

    wxDECLARE_CLASS(CMakeReferenceSetDlg);
};
