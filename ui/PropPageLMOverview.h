#pragma once
// The description and id of a load model, and a drawing of it that shows the
// edits made on the other pages whenever this page is entered.
#include <memory>

#include "platform/PropertyPage.h"

class CLoadModel;
class CDrawLoadModelCtrl;
class wxTextCtrl;

class CPropPageLMOverview : public CPropertyPage
{
public:
    CPropPageLMOverview();

    void SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    // Refuses to leave the page (and the sheet's OK) while the description
    // holds a character that a file cannot hold.
    bool OnKillActive() override;

    // The description goes into the model at every keystroke.
    void OnEnChangeDescription();

    wxTextCtrl* GetDescriptionEdit() const { return m_DescriptionEdit; }
    wxTextCtrl* GetIDEdit() const { return m_pIDEdit; }
    CDrawLoadModelCtrl* GetLoadModelCtrl() const { return m_LoadModelCtrl; }

protected:
    void CreateControls() override;
    void DoDataExchange(bool bSaveAndValidate) override;

private:
    wxString m_strDescription;
    int m_nID = 0;
    wxTextCtrl* m_DescriptionEdit = nullptr;
    wxTextCtrl* m_pIDEdit = nullptr;
    CDrawLoadModelCtrl* m_LoadModelCtrl = nullptr;
    std::shared_ptr<CLoadModel> m_pLoadModel;
};
