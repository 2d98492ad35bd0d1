#pragma once
// One page of a property sheet. The page's window and controls are made when
// the sheet adds it; its OnInitDialog runs the first time the page is shown,
// so a page never shown is never set up. Controls are placed in dialog units.
#include <wx/panel.h>
#include <wx/string.h>

class wxTextCtrl;
class wxCheckBox;
class wxStaticText;

class CPropertyPage : public wxPanel
{
public:
    CPropertyPage(int nIDTemplate, const wxString& strCaption);

    // Makes the page's window, of the given size in dialog units, with its
    // controls, as a child of the sheet's page area.
    bool Create(wxWindow* pParent, const wxSize& sizeDlgUnits);

    int GetTemplateID() const { return m_nIDTemplate; }
    const wxString& GetCaption() const { return m_strCaption; }

    // Runs OnInitDialog once, the first time the sheet shows the page.
    void InitPage();
    bool IsInitialised() const { return m_bInitialised; }

    // What the sheet calls: on first showing, on entering and leaving the
    // page (leaving is refused when OnKillActive returns false), and on OK
    // and Cancel for every page that was shown.
    virtual bool OnInitDialog();
    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive();
    virtual void OnOK() {}
    virtual void OnCancel() {}

    // Reads the controls into the members (true) or writes the members into
    // the controls (false), through DoDataExchange.
    bool UpdateData(bool bSaveAndValidate = true);

protected:
    virtual void CreateControls() = 0;
    virtual void DoDataExchange(bool /*bSaveAndValidate*/) {}

    // A rectangle given in dialog units, in pixels of this page.
    wxRect DlgRect(int x, int y, int cx, int cy);
    // A static text placed in dialog units, or in pixels of this page. A text
    // wider than its place wraps when the place is high enough for more than
    // one line, else the place widens; the place grows to the lines' height.
    wxStaticText* AddStatic(const wxString& strText, int x, int y, int cx, int cy);
    wxStaticText* AddStatic(const wxString& strText, const wxRect& rc);
    // The width a field needs to show the text whole, at least nWidth pixels.
    static int FieldWidthFor(wxTextCtrl* pEdit, const wxString& strWidest, int nWidth);

    static void DDX_Text(bool bSave, wxTextCtrl* pEdit, wxString& strValue);
    // Text that is not a whole number leaves nValue as it was.
    static void DDX_Text(bool bSave, wxTextCtrl* pEdit, int& nValue);
    // Written and read as the dialog fields of CDataExchange::Real are (the
    // user's decimal mark); text that is not a number leaves dValue as it was.
    static void DDX_Text(bool bSave, wxTextCtrl* pEdit, double& dValue);
    static void DDX_Check(bool bSave, wxCheckBox* pCheck, bool& bValue);

private:
    int m_nIDTemplate;
    wxString m_strCaption;
    bool m_bInitialised = false;
};
