#include "app/DocumentEvents.h"

#include "app/QELDoc.h"

void WriteDocumentOutput(const wxString& /*text*/)
{
}

void RefreshElementsPane(CQELDoc& /*doc*/)
{
}
