/*
 * Builds a dialog with a caption list, a wxSimplebook of pages and OK and Cancel buttons. Every
 * page switch goes through SetActivePage, both from the list and from code. It asks the old page
 * to let go, initialises the new page on first use, and keeps the list and book selections in
 * step. InitSheet picks the starting page once, either from DoModal or from the dialog's init
 * event. The OK and Cancel handlers call PressOK and PressCancel, and Finish ends a modal loop or,
 * when not modal, hides the dialog.
 */
#include "platform/PropertySheet.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/simplebook.h>

#include "platform/PropertyPage.h"

namespace
{
// Pages are laid out for this size, in dialog units.
const wxSize kPageSize(375, 200);
} // namespace

CPropertySheet::CPropertySheet(const wxString& strCaption, wxWindow* pParent, unsigned nSelectPage)
    : wxDialog(pParent, wxID_ANY, strCaption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_nStartPage(nSelectPage)
{
    m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                            wxLB_SINGLE | wxLB_NEEDED_SB);
    m_pBook = new wxSimplebook(this, wxID_ANY);

    auto* pPages = new wxBoxSizer(wxHORIZONTAL);
    pPages->Add(m_pList, 0, wxEXPAND | wxALL, 5);
    pPages->Add(m_pBook, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 5);
    auto* pMain = new wxBoxSizer(wxVERTICAL);
    pMain->Add(pPages, 1, wxEXPAND);
    pMain->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizer(pMain);

    Bind(wxEVT_INIT_DIALOG, &CPropertySheet::OnInitDialog, this);
    m_pList->Bind(wxEVT_LISTBOX, &CPropertySheet::OnListSelect, this);
    Bind(wxEVT_BUTTON, &CPropertySheet::OnButtonOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CPropertySheet::OnButtonCancel, this, wxID_CANCEL);
}

void CPropertySheet::SetNavigationWidth(int nWidth)
{
    m_pList->SetMinSize(wxSize(nWidth, -1));
    m_pList->SetSize(wxSize(nWidth, m_pList->GetSize().y));
    Layout();
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // The page is sized at kPageSize dialog units before it joins the book.
    pPage->Create(m_pBook, kPageSize);
    m_pBook->AddPage(pPage, pPage->GetCaption());
    m_pList->Append(pPage->GetCaption());
    m_vPages.push_back(pPage);
    // Recomputes the dialog's minimum size so the largest page added so far fits.
    GetSizer()->SetSizeHints(this);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_vPages[nPage] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_nActive);
}

bool CPropertySheet::SetActivePage(int nPage)
{
    CPropertyPage* pNew = GetPage(nPage);
    if (!pNew)
        return false;
    // Selecting the page already shown calls neither OnKillActive nor OnSetActive.
    if (nPage == m_nActive)
        return true;
    if (CPropertyPage* pOld = GetActivePage(); pOld && !pOld->OnKillActive())
    {
        // A click has already moved the list's selection, so on refusal it is moved back to the
        // page still shown.
        m_pList->SetSelection(m_nActive);
        return false;
    }
    m_nActive = nPage;
    // InitPage comes before OnSetActive, so a page is set up before it is first told it is
    // entered. OnSetActive's result is not checked.
    pNew->InitPage();
    pNew->OnSetActive();
    // ChangeSelection switches pages without sending book page-change events.
    m_pBook->ChangeSelection(nPage);
    m_pList->SetSelection(nPage);
    return true;
}

void CPropertySheet::InitSheet()
{
    // Runs only while no page is active, so DoModal and the init event together set it up once. A
    // start page of 5 with 3 pages falls back to page 0.
    if (m_nActive < 0 && GetPageCount() > 0)
        SetActivePage(static_cast<int>(m_nStartPage) < GetPageCount() ? m_nStartPage : 0);
}

int CPropertySheet::DoModal()
{
    InitSheet();
    return ShowModal();
}

bool CPropertySheet::PressOK()
{
    if (CPropertyPage* pActive = GetActivePage(); pActive && !pActive->OnKillActive())
        return false;
    // Pages never shown get no OnOK, because their controls were never filled.
    for (CPropertyPage* pPage : m_vPages)
        if (pPage->IsInitialised())
            pPage->OnOK();
    return true;
}

void CPropertySheet::PressCancel()
{
    for (CPropertyPage* pPage : m_vPages)
        if (pPage->IsInitialised())
            pPage->OnCancel();
}

void CPropertySheet::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    // The pages exchange their own data; the dialog's validators have none.
    InitSheet();
}

void CPropertySheet::OnListSelect(wxCommandEvent& event)
{
    SetActivePage(event.GetSelection());
}

void CPropertySheet::OnButtonOK(wxCommandEvent& /*event*/)
{
    if (PressOK())
        Finish(wxID_OK);
}

void CPropertySheet::OnButtonCancel(wxCommandEvent& /*event*/)
{
    PressCancel();
    Finish(wxID_CANCEL);
}

void CPropertySheet::Finish(int nResult)
{
    // Outside a modal loop, as when shown with Show, the result is kept as the return code and the
    // dialog is hidden.
    if (IsModal())
        EndModal(nResult);
    else
    {
        SetReturnCode(nResult);
        Hide();
    }
}
