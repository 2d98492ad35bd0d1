#pragma once
// The two fields an element's dialog opens with: the description as text
// and the element's id as a whole number (shown only).
#include <cstdint>

#include "model/String.h"
#include "platform/DataExchange.h"
#include "res/DialogIds.h"
#include "ui/ElementListText.h"

inline void ExchangeDescriptionAndID(CDataExchange& dx, CString& strDescription, std::uint32_t& nID)
{
    wxString strText = ToWx(strDescription);
    dx.Text(IDC_DESCRIPTION, strText);
    strDescription = FromWx(strText);
    dx.Unsigned(IDC_ID, nID);
}
