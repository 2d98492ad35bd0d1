#include "app/DocumentEvents.h"

#include "app/ElementView.h"
#include "app/MainFrame.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"

namespace
{
CMainFrame* MainFrame()
{
    auto* app = dynamic_cast<CQELApp*>(wxTheApp);
    return app ? app->GetMainFrame() : nullptr;
}
} // namespace

void WriteDocumentOutput(const wxString& text)
{
    if (auto* app = dynamic_cast<CQELApp*>(wxTheApp))
        app->WriteOutput(text);
}

void RefreshElementsPane(CQELDoc& doc)
{
    if (CMainFrame* frame = MainFrame())
        if (CElementView* pane = frame->GetElementView())
            pane->Refresh(&doc);
}
