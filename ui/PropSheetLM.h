#pragma once
// The editor of one load model: a modal sheet "Load Model Definition" with
// the pages Overview, Vehicle, UDLs, Partial UDLs, Factors and Applicability.
// Every page edits the one model handed to SetLoadModel, in place; the sheet
// undoes nothing, so after Cancel the caller throws the model away.
#include <memory>

#include "platform/PropertySheet.h"

class CLoadModel;
class CPropPageLMOverview;
class CPropPageLMVehicle;
class CPropPageLMUDLs;
class CPropPageLMPartialUDLs;
class CPropPageLMFactors;
class CPropPageLMApplicable;

class CPropSheetLM : public CPropertySheet
{
public:
    explicit CPropSheetLM(wxWindow* pParent = nullptr);

    // Called once, before DoModal.
    void SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel);
    const std::shared_ptr<CLoadModel>& GetLoadModel() const { return m_pLoadModel; }

    CPropPageLMOverview& GetPageOverview() const { return *m_PageOverview; }
    CPropPageLMVehicle& GetPageVehicle() const { return *m_PageVehicle; }
    CPropPageLMUDLs& GetPageUDLs() const { return *m_PageUDLs; }
    CPropPageLMPartialUDLs& GetPagePartialUDLs() const { return *m_PagePartialUDLs; }
    CPropPageLMFactors& GetPageFactors() const { return *m_PageFactors; }
    CPropPageLMApplicable& GetPageApplicable() const { return *m_PageApplicable; }

private:
    std::shared_ptr<CLoadModel> m_pLoadModel;
    // Owned by the sheet's window.
    CPropPageLMOverview* m_PageOverview;
    CPropPageLMVehicle* m_PageVehicle;
    CPropPageLMUDLs* m_PageUDLs;
    CPropPageLMPartialUDLs* m_PagePartialUDLs;
    CPropPageLMFactors* m_PageFactors;
    CPropPageLMApplicable* m_PageApplicable;
};
