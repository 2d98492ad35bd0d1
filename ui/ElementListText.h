#pragma once
// How the dialogs show model elements in their lists: one line per element,
// "%d - " with the id, then the description, in the order of the list given,
// so that line i stands for element i.
#include <memory>
#include <vector>

#include <wx/listbox.h>
#include <wx/string.h>

#include "model/Element.h"
#include "model/String.h"

inline wxString ToWx(const CString& text)
{
    return wxString(text.GetString());
}

inline CString FromWx(const wxString& text)
{
    return CString(text.ToStdWstring());
}

wxString ElementListText(const CElement& element);

template <class T>
void FillElementList(wxListBox* pList, const std::vector<std::shared_ptr<T>>& vElements)
{
    for (const auto& pElement : vElements)
        pList->Append(ElementListText(*pElement));
}

// Selects the first line of a list that has one.
void SelectFirstLine(wxListBox* pList);

// The first line equal to the text ignoring case, searched from the second
// line on and then the first; wxNOT_FOUND when there is none.
int FindLineExact(const wxListBox* pList, const wxString& strText);

// Index handed back by a selection list: a line of a list of nCount elements.
inline bool IsElementIndex(int nIndex, std::size_t nCount)
{
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < nCount;
}
