#pragma once
#include <wx/docview.h>

// The document manager: new documents are titled "QEL_config1",
// "QEL_config2", ... for the whole run, the recent-file list holds 4, and
// any file opens as a QEL document.
class CQELDocManager : public wxDocManager
{
public:
    CQELDocManager();

    wxString MakeNewDocumentName() override;
    wxFileHistory* OnCreateFileHistory() override;
    // Every file is read as a QEL document, whatever its name.
    wxDocTemplate* FindTemplateForPath(const wxString& path) override;

private:
    int m_nNewDocuments = 0;
};
