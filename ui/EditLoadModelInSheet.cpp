#include "app/QELDoc.h"
#include "model/LoadModel.h"
#include "ui/LoadModelEnsembleDlg.h"
#include "ui/PropSheetLM.h"

#include <wx/window.h>

void EditLoadModelInSheet(const std::shared_ptr<CLoadModel>& pLoadModel)
{
    // The sheet edits a copy, so Cancel leaves the model as it was.
    auto pCopy = std::make_shared<CLoadModel>(*pLoadModel);
    CPropSheetLM sheet;
    sheet.SetLoadModel(pCopy);
    if (sheet.DoModal() == wxID_OK && pLoadModel->IsEditable())
    {
        // The pages change loads without clearing the model's ready flag, and a
        // single-position analysis places a ready model as it stands.
        pCopy->Finalize();
        *pLoadModel = *pCopy;
        if (CQELDoc* pDoc = CQELDoc::GetDoc())
            pDoc->Modify(true);
    }
}
