#pragma once
#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docmdi.h>
#include <wx/docview.h>

using CChildFrameBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

// The frame of every document window: the log text view, chart and table
// windows. The document templates create one for each new view, so views
// never create frames themselves. The program sets every caption itself.
class CChildFrame : public CChildFrameBase
{
public:
    CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent,
                const wxString& title = wxString());
    ~CChildFrame() override;

    // The document counts one open window less, then the frame closes.
    void OnClose(wxCloseEvent& event);
    // On activation the "Elements" pane is rebuilt from the document.
    void OnMDIActivate(wxActivateEvent& event);

#ifdef __WXGTK__
    // The frame is a tab, a plain child window to the toolkit: it is set up
    // as one when it appears, not as a top-level window it is not.
    void GTKHandleRealized() override;
#endif
};
