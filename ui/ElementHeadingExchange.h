#pragma once
// The two fields an element's dialog opens with: the description as text
// (refused when a file could not hold it) and the element's id as a whole
// number (shown only).
#include <cstdint>

#include "model/String.h"
#include "platform/DataExchange.h"
#include "res/DialogIds.h"
#include "ui/DescriptionRefusal.h"
#include "ui/ElementListText.h"

inline void ExchangeDescriptionAndID(CDataExchange& dx, CString& strDescription, std::uint32_t& nID)
{
    wxString strText = ToWx(strDescription);
    dx.Text(IDC_DESCRIPTION, strText, [](const wxString& text) { return DescriptionRefusal(text); });
    strDescription = FromWx(strText);
    dx.Unsigned(IDC_ID, nID);
}
