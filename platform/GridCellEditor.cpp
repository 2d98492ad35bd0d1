#include "platform/GridCellEditor.h"

#include <utility>

#include <wx/textctrl.h>

CGridCellEditor::CGridCellEditor(TextSource source) : m_source(std::move(source))
{
}

void CGridCellEditor::BeginEdit(int nRow, int nCol, wxGrid* pGrid)
{
    m_strStart = m_source ? m_source(nRow, nCol) : pGrid->GetTable()->GetValue(nRow, nCol);
    DoBeginEdit(m_strStart);
}

void CGridCellEditor::StartingKey(wxKeyEvent& event)
{
    // An empty text differs from the one opened on, so an editor left empty
    // is refused as no number rather than taken as no change.
    const int nKey = event.GetKeyCode();
    const int nChar = static_cast<int>(event.GetUnicodeKey());
    if (nKey == WXK_DELETE || nKey == WXK_NUMPAD_DELETE || nKey == WXK_BACK || nChar == WXK_DELETE ||
        nChar == WXK_BACK)
        Text()->ChangeValue(wxString());
    else
        wxGridCellTextEditor::StartingKey(event);
}

bool CGridCellEditor::EndEdit(int /*nRow*/, int /*nCol*/, const wxGrid* /*pGrid*/,
                              const wxString& /*strOld*/, wxString* pstrNew)
{
    const wxString value = Text()->GetValue();
    // An editor left as it opened changes nothing.
    if (value == m_strStart)
        return false;
    m_strValue = value;
    if (pstrNew)
        *pstrNew = value;
    return true;
}

void CGridCellEditor::ApplyEdit(int nRow, int nCol, wxGrid* pGrid)
{
    pGrid->GetTable()->SetValue(nRow, nCol, m_strValue);
    m_strValue.clear();
}

void CGridCellEditor::Reset()
{
    DoReset(m_strStart);
}

wxGridCellEditor* CGridCellEditor::Clone() const
{
    return new CGridCellEditor(m_source);
}
