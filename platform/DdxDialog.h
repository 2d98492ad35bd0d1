#pragma once
// A dialog laid out in dialog units whose members follow its fields through
// a data exchange: OnInitDialog writes the members into the controls, OK reads
// them back and closes only when every field holds a value of its type.
// Dialogs of this kind can also be driven without a modal loop (Show, then
// their handlers), which is how the window tests run them.
#include <wx/dialog.h>

class CDataExchange;
class wxButton;
class wxCheckListBox;
class wxListBox;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

class CDdxDialog : public wxDialog
{
public:
    // nIDTemplate becomes the window id; the size is the client area in dialog units.
    CDdxDialog(wxWindow* pParent, int nIDTemplate, const wxString& strCaption, const wxSize& sizeDlgUnits);

    // wxID_OK or wxID_CANCEL.
    int DoModal() { return ShowModal(); }

    // true: controls to members; false: members to controls (no change events).
    bool UpdateData(bool bSaveAndValidate = true);
    // Controls to members on every keystroke: a field that holds no value of
    // its type yet keeps its member, without a word; OK tells the user.
    bool UpdateDataWhileTyping();

    // What the OK and Cancel buttons do.
    virtual void OnOK();
    virtual void OnCancel();

protected:
    // The members exchanged with the fields, in the order they are checked.
    virtual void DoDataExchange(CDataExchange& /*dx*/) {}
    // Runs when the dialog is first shown, after the first exchange (members to controls).
    virtual bool OnInitDialog() { return true; }

    // Closes with the code, in a modal loop or not.
    void EndDialog(int nResult);
    // An explanation that keeps the dialog open; the focus goes to pFocus if given.
    void Refuse(const wxString& strMessage, wxWindow* pFocus = nullptr);
    // bOk, after refusing with the message when it is false.
    bool Require(bool bOk, const wxString& strMessage, wxWindow* pFocus = nullptr);

    // Controls placed by their rectangle in dialog units. An edit field takes
    // its name from the static text or radio button placed just before it,
    // its label, and refusals of its text name it so (FieldName).
    wxRect DlgRect(int x, int y, int cx, int cy);
    wxStaticText* AddStatic(int nID, const wxString& strText, int x, int y, int cx, int cy);
    wxStaticBox* AddGroup(const wxString& strText, int x, int y, int cx, int cy);
    wxTextCtrl* AddEdit(int nID, int x, int y, int cx, int cy);
    wxListBox* AddList(int nID, int x, int y, int cx, int cy, long nStyle = 0);
    wxCheckListBox* AddCheckList(int nID, int x, int y, int cx, int cy);
    wxRadioButton* AddRadio(int nID, const wxString& strText, int x, int y, int cx, int cy,
                            bool bFirstOfGroup = false);
    // Default button OK and Cancel beside it, each 50 x 14, OK's corner at (x, y).
    void AddOkCancel(int x, int y);

private:
    bool Exchange(bool bSaveAndValidate, bool bWhileTyping);
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnButtonOK(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);

    bool m_bInExchange = false;
    wxString m_strLabel; // the label placed last, for the next edit field
};
