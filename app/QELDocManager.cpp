/*
 * Tailors the stock wxDocManager: the document titles, the recent-file list and the choice of
 * template each come from one override.
 */
#include "app/QELDocManager.h"

#include <wx/filehistory.h>

#include "res/resource.h"

CQELDocManager::CQELDocManager()
    : wxDocManager(0, false)
{
    // Run here rather than by the base constructor, whose second argument is false, so that the
    // override OnCreateFileHistory is the one used.
    Initialize();
}

wxString CQELDocManager::MakeNewDocumentName()
{
    return wxString::Format("QEL_config%d", ++m_nNewDocuments);
}

wxFileHistory* CQELDocManager::OnCreateFileHistory()
{
    return new wxFileHistory(4, ID_FILE_MRU_FILE1);
}

wxDocTemplate* CQELDocManager::FindTemplateForPath(const wxString& /*path*/)
{
    for (wxObject* object : m_templates)
        if (auto* pTemplate = dynamic_cast<wxDocTemplate*>(object); pTemplate && pTemplate->IsVisible())
            return pTemplate;
    return nullptr;
}
