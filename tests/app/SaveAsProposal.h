#pragma once
#include <wx/filedlg.h>
#include <wx/testing.h>

// Keeps the path the Save As dialog proposes, then cancels it.
class CSaveAsProposal : public wxExpectModalBase<wxFileDialog, CSaveAsProposal>
{
public:
    explicit CSaveAsProposal(wxString* pPath) : m_pPath(pPath) {}

protected:
    int OnInvoked(wxFileDialog* pDlg) const override
    {
        *m_pPath = pDlg->GetDirectory() + "/" + pDlg->GetFilename();
        return wxID_CANCEL;
    }

private:
    wxString* m_pPath;
};
