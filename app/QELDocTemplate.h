#pragma once
#include <wx/docview.h>

// A document template whose views each get a child frame in the main
// frame's tabbed area, so no view has to make its own frame.
class CQELDocTemplate : public wxDocTemplate
{
public:
    CQELDocTemplate(wxDocManager* manager, const wxString& filter, const wxString& defaultDir,
                    const wxString& ext, const wxString& docTypeName,
                    const wxString& viewTypeName, wxClassInfo* docClass,
                    wxClassInfo* viewClass, long flags);

    wxView* CreateView(wxDocument* doc, long flags = 0) override;
};
