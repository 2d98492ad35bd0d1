/*
 * Formats element lines for the dialogs' list boxes and finds or selects lines in them.
 */
#include "ui/ElementListText.h"

wxString ElementListText(const CElement& element)
{
    return wxString::Format("%d - ", static_cast<int>(element.GetID())) + ToWx(element.GetDescription());
}

void SelectFirstLine(wxListBox* pList)
{
    if (pList->GetCount() > 0)
        pList->SetSelection(0);
}

int FindLineExact(const wxListBox* pList, const wxString& strText)
{
    const unsigned n = pList->GetCount();
    for (unsigned k = 0; k < n; ++k)
    {
        // With three lines the order is 1, 2, 0; an empty list skips the loop, so the modulo never
        // divides by zero.
        const unsigned i = (k + 1) % n;
        if (pList->GetString(i).IsSameAs(strText, false))
            return static_cast<int>(i);
    }
    return wxNOT_FOUND;
}
