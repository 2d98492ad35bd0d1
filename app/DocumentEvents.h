#pragma once
#include <wx/string.h>

class CQELDoc;

// Where the document reaches the application: the "Diagnostics" pane and the
// "Elements" pane. All do nothing while there is no application window (as
// in tests that use the document alone).
void WriteDocumentOutput(const wxString& text);
void RefreshElementsPane(CQELDoc& doc);
// Empties the "Elements" pane when it shows this closing document.
void ClearElementsPaneOf(const CQELDoc& doc);
