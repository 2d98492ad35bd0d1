#pragma once
// Set-up of a moving-load analysis: a bridge, a load model and the step
// settings. Hands back positions in the lists it was given.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Bridge.h"
#include "model/LoadModel.h"
#include "ui/StepSettingsDlg.h"

class CMovingLoadDlg : public CStepSettingsDlg
{
public:
    explicit CMovingLoadDlg(wxWindow* pParent = nullptr);

    void FillBridgeList();
    void FillLoadModelList();
    void OnLbnSelchangeBridges();
    void OnLbnSelchangeLoadModels();
    void OnOK() override;

    wxListBox* m_listBridge = nullptr;
    std::int32_t m_nSelBridge = 0;
    std::vector<std::shared_ptr<CBridge>> m_vBridge;
    wxListBox* m_listLoadModel = nullptr;
    std::int32_t m_nSelLoadModel = 0;
    std::vector<std::shared_ptr<CLoadModel>> m_vLoadModel;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

    wxDECLARE_CLASS(CMovingLoadDlg);
};
