#pragma once
// Set-up of a bridge-range analysis: a bridge set, a load model and the step
// settings. Hands back positions in the lists it was given.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/BridgeSet.h"
#include "model/LoadModel.h"
#include "ui/StepSettingsDlg.h"

class CBridgeRangeDlg : public CStepSettingsDlg
{
public:
    explicit CBridgeRangeDlg(wxWindow* pParent = nullptr);

    void FillBridgeSetList();
    void FillLoadModelList();
    void OnLbnSelchangeBridgeSets();
    void OnLbnSelchangeLoadModels();
    void OnOK() override;

    wxListBox* m_listBridgeSet = nullptr;
    std::int32_t m_nSelBridgeSet = 0;
    std::vector<std::shared_ptr<CBridgeSet>> m_vBridgeSet;
    wxListBox* m_listLoadModel = nullptr;
    std::int32_t m_nSelLoadModel = 0;
    std::vector<std::shared_ptr<CLoadModel>> m_vLoadModel;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

    wxDECLARE_CLASS(CBridgeRangeDlg);
};
