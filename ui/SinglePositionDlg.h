#pragma once
// Set-up of a single-position analysis: a bridge, a load model and where the
// front of the load model stands (0 at every opening).
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Bridge.h"
#include "model/LoadModel.h"
#include "platform/DdxDialog.h"

class CSinglePositionDlg : public CDdxDialog
{
public:
    explicit CSinglePositionDlg(wxWindow* pParent = nullptr);

    void FillBridgeList();
    void FillLoadModelList();
    void OnEnChangeLocation();
    void OnLbnSelchangeBridges();
    void OnLbnSelchangeLoadModel();
    void OnOK() override;

    wxTextCtrl* m_editLocation = nullptr;
    double m_dLocation = 0.0;
    wxListBox* m_listBridge = nullptr;
    std::int32_t m_nSelBridge = 0;
    std::vector<std::shared_ptr<CBridge>> m_vBridge;
    wxListBox* m_listLoadModel = nullptr;
    std::int32_t m_nSelLoadModel = 0;
    std::vector<std::shared_ptr<CLoadModel>> m_vLoadModel;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

    wxDECLARE_CLASS(CSinglePositionDlg);
};
