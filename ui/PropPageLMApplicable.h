#pragma once
// Limits to the applicability of a load model: load effects and span range.
// They have no place in the load model: the page shows them, starting cleared
// each time the sheet opens, and keeps nothing.
#include <memory>

#include "platform/PropertyPage.h"

class CLoadModel;

class CPropPageLMApplicable : public CPropertyPage
{
public:
    CPropPageLMApplicable();

    void SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel) { m_pLoadModel = std::move(pLoadModel); }

protected:
    void CreateControls() override;

private:
    std::shared_ptr<CLoadModel> m_pLoadModel;
};
