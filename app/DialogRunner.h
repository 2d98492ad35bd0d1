#pragma once
// Every modal dialog or sheet that the document's commands open runs through
// RunModal, so that window tests can answer it without a modal loop: the
// handler gets the dialog, filled and ready, and returns wxID_OK or wxID_CANCEL.
#include <functional>

#include <wx/dialog.h>

using ModalHandler = std::function<int(wxDialog& dialog)>;

// An empty handler goes back to real modal windows.
void SetModalHandler(ModalHandler handler);
const ModalHandler& GetModalHandler();

template <class Dialog>
int RunModal(Dialog& dialog)
{
    if (const ModalHandler& handler = GetModalHandler())
        return handler(dialog);
    return dialog.DoModal();
}
