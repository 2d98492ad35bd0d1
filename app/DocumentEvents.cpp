/*
 * Each function reaches the main frame through wxTheApp and quietly does nothing when the
 * application is not a CQELApp or has no frame or pane.
 */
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

CElementView* ElementsPane()
{
    CMainFrame* frame = MainFrame();
    return frame ? frame->GetElementView() : nullptr;
}
} // namespace

void WriteDocumentOutput(const wxString& text)
{
    if (auto* app = dynamic_cast<CQELApp*>(wxTheApp))
        app->WriteOutput(text);
}

void RefreshElementsPane(CQELDoc& doc)
{
    if (CElementView* pane = ElementsPane())
        pane->Refresh(&doc);
}

void ClearElementsPaneOf(const CQELDoc& doc)
{
    // Only the pane is told; the document itself is left unchanged.
    if (CElementView* pane = ElementsPane())
        pane->ForgetDocument(doc);
}
