/*
 * Builds the load-model sheet and gives its model to every page. The constructor creates the six
 * pages and adds them in that order. SetLoadModel gives each page the same shared model, so each
 * page edits the model the other pages see.
 */
#include "ui/PropSheetLM.h"

#include "res/LoadModelIds.h"
#include "res/Resources.h"
#include "ui/PropPageLMApplicable.h"
#include "ui/PropPageLMFactors.h"
#include "ui/PropPageLMOverview.h"
#include "ui/PropPageLMPartialUDLs.h"
#include "ui/PropPageLMUDLs.h"
#include "ui/PropPageLMVehicle.h"

CPropSheetLM::CPropSheetLM(wxWindow* pParent)
    : CPropertySheet(LoadQELString(IDS_LOADMODEL_DEFINITION), pParent, 0),
      m_PageOverview(new CPropPageLMOverview),
      m_PageVehicle(new CPropPageLMVehicle),
      m_PageUDLs(new CPropPageLMUDLs),
      m_PagePartialUDLs(new CPropPageLMPartialUDLs),
      m_PageFactors(new CPropPageLMFactors),
      m_PageApplicable(new CPropPageLMApplicable)
{
    SetNavigationWidth(150);
    AddPage(m_PageOverview);
    AddPage(m_PageVehicle);
    AddPage(m_PageUDLs);
    AddPage(m_PagePartialUDLs);
    AddPage(m_PageFactors);
    AddPage(m_PageApplicable);
}

void CPropSheetLM::SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel)
{
    // The sheet keeps its own reference as well, so GetLoadModel returns the model the pages edit.
    m_pLoadModel = pLoadModel;
    m_PageOverview->SetLoadModel(pLoadModel);
    m_PageVehicle->SetLoadModel(pLoadModel);
    m_PageUDLs->SetLoadModel(pLoadModel);
    m_PagePartialUDLs->SetLoadModel(pLoadModel);
    m_PageFactors->SetLoadModel(pLoadModel);
    m_PageApplicable->SetLoadModel(pLoadModel);
}
