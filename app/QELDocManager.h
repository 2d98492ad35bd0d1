#pragma once
#include <wx/docview.h>

// The document manager: new documents are titled "QEL_config1",
// "QEL_config2", ... for the whole run, and the recent-file list holds 4.
class CQELDocManager : public wxDocManager
{
public:
    CQELDocManager();

    wxString MakeNewDocumentName() override;
    wxFileHistory* OnCreateFileHistory() override;

private:
    int m_nNewDocuments = 0;
};
