#pragma once
// Driving the set-up dialogs and element editors without a modal loop: the
// dialog is shown (which runs its OnInitDialog), the user's actions are sent
// as the events the controls would send, and message boxes are caught.
#include <gtest/gtest.h>

#include <vector>

#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "platform/MessageBox.h"

// Sends a mouse event to the control as the system would, the left button
// held unless it is the release; true when a handler kept it from the control.
inline bool SendMouse(wxWindow* pWnd, wxEventType type, const wxPoint& pt)
{
    wxMouseEvent event(type);
    event.SetPosition(pt);
    event.SetEventObject(pWnd);
    event.m_leftDown = type != wxEVT_LEFT_UP;
    return pWnd->GetEventHandler()->ProcessEvent(event);
}

// Answers every QELMessageBox with OK and keeps the texts.
class MessageBoxCatcher
{
public:
    MessageBoxCatcher()
    {
        SetQELMessageBoxHandler([this](const wxString& text, long) {
            m_vMessages.push_back(text);
            return wxOK;
        });
    }
    ~MessageBoxCatcher() { SetQELMessageBoxHandler(nullptr); }
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<wxString>& Messages() const { return m_vMessages; }
    void Clear() { m_vMessages.clear(); }

private:
    std::vector<wxString> m_vMessages;
};

// Owns a dialog shown without a modal loop; destroys it at the end of the test.
template <class Dlg>
class ShownDialog
{
public:
    ShownDialog() : m_pDlg(new Dlg()) {}
    ~ShownDialog() { m_pDlg->Destroy(); }
    ShownDialog(const ShownDialog&) = delete;
    ShownDialog& operator=(const ShownDialog&) = delete;

    Dlg* operator->() const { return m_pDlg; }
    Dlg& operator*() const { return *m_pDlg; }
    void Show() { m_pDlg->Show(); }

private:
    Dlg* m_pDlg;
};

template <class T>
T* Control(wxWindow* pDlg, int nID)
{
    T* p = dynamic_cast<T*>(pDlg->FindWindow(nID));
    EXPECT_NE(p, nullptr) << "control " << nID;
    return p;
}

inline std::vector<wxString> Lines(const wxListBox* pList)
{
    std::vector<wxString> v;
    for (unsigned i = 0; i < pList->GetCount(); ++i)
        v.push_back(pList->GetString(i));
    return v;
}

// What the list reports when the user clicks line nLine.
inline void ClickLine(wxListBox* pList, int nLine)
{
    pList->SetSelection(nLine);
    wxCommandEvent event(wxEVT_LISTBOX, pList->GetId());
    event.SetEventObject(pList);
    event.SetInt(nLine);
    pList->GetEventHandler()->ProcessEvent(event);
}

inline void DoubleClickLine(wxListBox* pList, int nLine)
{
    if (nLine != wxNOT_FOUND)
        pList->SetSelection(nLine);
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, pList->GetId());
    event.SetEventObject(pList);
    event.SetInt(nLine);
    pList->GetEventHandler()->ProcessEvent(event);
}

// What a check list reports when the user clicks the box of line nLine.
inline void ToggleCheck(wxCheckListBox* pList, int nLine)
{
    pList->Check(static_cast<unsigned>(nLine), !pList->IsChecked(static_cast<unsigned>(nLine)));
    wxCommandEvent event(wxEVT_CHECKLISTBOX, pList->GetId());
    event.SetEventObject(pList);
    event.SetInt(nLine);
    pList->GetEventHandler()->ProcessEvent(event);
}

inline void ClickRadio(wxWindow* pDlg, int nID)
{
    auto* pRadio = Control<wxRadioButton>(pDlg, nID);
    pRadio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, nID);
    event.SetEventObject(pRadio);
    event.SetInt(1);
    pRadio->GetEventHandler()->ProcessEvent(event);
}

// Replaces the field's text as typing would, with its change event.
inline void Type(wxWindow* pDlg, int nID, const wxString& text)
{
    Control<wxTextCtrl>(pDlg, nID)->SetValue(text);
}

inline wxString FieldText(wxWindow* pDlg, int nID)
{
    return Control<wxTextCtrl>(pDlg, nID)->GetValue();
}

inline bool IsEnabled(wxWindow* pDlg, int nID)
{
    wxWindow* p = pDlg->FindWindow(nID);
    return p && p->IsEnabled();
}

inline void PressButton(wxWindow* pDlg, int nID)
{
    wxCommandEvent event(wxEVT_BUTTON, nID);
    event.SetEventObject(pDlg->FindWindow(nID));
    pDlg->GetEventHandler()->ProcessEvent(event);
}

// Runs the dialog modally and presses OK from inside its loop; a dialog that
// stays open is cancelled after a few seconds so that the run never hangs.
inline int RunModalPressingOK(wxDialog& dlg)
{
    dlg.CallAfter([&dlg] { PressButton(&dlg, wxID_OK); });
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dlg](wxTimerEvent&) {
        ADD_FAILURE() << "the dialog did not close on OK";
        if (dlg.IsModal())
            dlg.EndModal(wxID_CANCEL);
    });
    guard.StartOnce(5000);
    return dlg.ShowModal();
}
