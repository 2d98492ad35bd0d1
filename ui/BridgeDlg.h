#pragma once
// Editor of one bridge. It never writes to the bridge it is given: OK on an
// editable bridge builds a new one from the fields, which GetBridge then
// returns; a library bridge, or Cancel, gives back the bridge unchanged.
#include <cstdint>
#include <memory>

#include "model/Bridge.h"
#include "model/String.h"
#include "platform/DdxDialog.h"

class wxButton;
class wxRadioButton;

class CBridgeDlg : public CDdxDialog
{
public:
    explicit CBridgeDlg(wxWindow* pParent = nullptr);

    // Must be called before the dialog opens.
    void SetBridge(std::shared_ptr<CBridge> pBridge);
    CBridge GetBridge() const;

    void OnBnClickedOneSpan();
    void OnBnClickedTwoSpan();
    void OnBnClickedThreeSpan();
    void OnEnChangeDescription();
    void OnEnChangeSpanLength();
    void OnOK() override;

    bool m_bEditable = false;
    std::shared_ptr<CBridge> m_pBridge;
    CString m_strDescription;
    std::uint32_t m_nID = 0;
    double m_dSpanLength = 0.0;
    std::int32_t m_nConfig = 0;
    wxTextCtrl* m_editDescription = nullptr;
    wxTextCtrl* m_editSpanLength = nullptr;
    wxRadioButton* m_btnOneSpan = nullptr;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

    wxDECLARE_CLASS(CBridgeDlg);
};

// The radio of a span configuration (1 to 3), 0 for any other value.
int ConfigRadioID(std::int32_t nConfig);
// "from ... m to ... m": the main span lengths the analyses take.
wxString SpanLengthRangeText();
