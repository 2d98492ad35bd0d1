#pragma once
// A modal property sheet: a list of page captions on the left, the pages
// beside it, OK and Cancel below. Pages are set up the first time they are
// shown; leaving a page asks it first (OnKillActive), entering it tells it
// (OnSetActive). OK asks the active page, then runs OnOK of every page that
// was shown; Cancel runs their OnCancel. Nothing is undone by the sheet.
#include <vector>

#include <wx/dialog.h>

class wxListBox;
class wxSimplebook;
class CPropertyPage;

class CPropertySheet : public wxDialog
{
public:
    CPropertySheet(const wxString& strCaption, wxWindow* pParent = nullptr,
                   unsigned nSelectPage = 0);

    // Width of the list of page captions, in pixels.
    void SetNavigationWidth(int nWidth);
    wxListBox* GetNavigationList() const { return m_pList; }

    // Makes the page's window in the sheet; pages are listed in the order added.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_vPages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetActiveIndex() const { return m_nActive; }
    CPropertyPage* GetActivePage() const;
    // False when the active page refuses to be left or the index is invalid.
    bool SetActivePage(int nPage);

    // Shows the first page (once); runs before the sheet is first shown.
    void InitSheet();

    // Runs the sheet modally: wxID_OK or wxID_CANCEL.
    int DoModal();

    // What the OK and Cancel buttons do, without ending a modal loop: OK is
    // false when the active page refuses to be left.
    bool PressOK();
    void PressCancel();

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnListSelect(wxCommandEvent& event);
    void OnButtonOK(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void Finish(int nResult);

    wxListBox* m_pList = nullptr;
    wxSimplebook* m_pBook = nullptr;
    std::vector<CPropertyPage*> m_vPages;
    unsigned m_nStartPage;
    int m_nActive = -1;
};
