#pragma once
// Editor of one bridge set, built by step or by number of bridges. Like the
// bridge editor it never writes to the set it is given: OK on an editable set
// builds a new one from the fields, refusing values that give no usable set.
#include <cstdint>
#include <memory>

#include "model/BridgeSet.h"
#include "model/String.h"
#include "platform/DdxDialog.h"

class CBridgeSetDlg : public CDdxDialog
{
public:
    explicit CBridgeSetDlg(wxWindow* pParent = nullptr);

    // Must be called before the dialog opens.
    void SetBridgeSet(std::shared_ptr<CBridgeSet> pBridgeSet);
    CBridgeSet GetBridgeSet() const;

    void OnEnChangeDescription();
    void OnEnChangeFrom();
    void OnEnChangeTo();
    void OnEnChangeStep();
    void OnEnChangeNumber();
    void OnBnClickedOneSpan();
    void OnBnClickedTwoSpan();
    void OnBnClickedThreeSpan();
    void OnBnClickedByStep();
    void OnBnClickedByNumber();
    void OnOK() override;

    static constexpr std::uint32_t kMaxBridges = CBridgeSet::kMaxBridges;

    CString m_strDescription;
    std::uint32_t m_nID = 0;
    wxTextCtrl* m_editStep = nullptr;
    wxStaticText* m_staticStepUnit = nullptr;
    wxTextCtrl* m_editNumber = nullptr;
    wxStaticText* m_staticNumberUnit = nullptr;
    std::shared_ptr<CBridgeSet> m_pBridgeSet;
    bool m_bEditable = false;
    double m_dFrom = 0.0;
    double m_dTo = 0.0;
    double m_dStep = 0.0;
    std::uint32_t m_nNumber = 0;
    bool m_bByStep = false;
    std::int32_t m_nConfig = 0;
    wxTextCtrl* m_editDescription = nullptr;
    wxTextCtrl* m_editFrom = nullptr;
    wxTextCtrl* m_editTo = nullptr;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

private:
    bool CheckFields();

    wxDECLARE_CLASS(CBridgeSetDlg);
};
