/*
 * Lets the user pick one critical-value reference set from the sets held in m_vRefSet.
 * OnInitDialog lists the sets and selects the first, list events keep m_nSelRefSet at the chosen
 * position, and OnOK closes with wxID_OK only once that position is checked against the vector's
 * size.
 */
#include "ui/MakeCriticalRatiosDlg.h"

#include "res/DialogIds.h"
#include "res/resource.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CMakeCriticalRatiosDlg, CDdxDialog);

CMakeCriticalRatiosDlg::CMakeCriticalRatiosDlg(wxWindow* pParent)
    : CDdxDialog(pParent, IDD_MAKECRITICALRATIOS, "Critical Ratios", wxSize(129, 177))
{
    AddStatic(wxID_ANY,
              "The results from the currently stored bridge range analysis will be compared to the "
              "critical values from the selected reference set.",
              7, 7, 115, 40);
    AddStatic(wxID_ANY, "Select reference set:", 7, 50, 115, 8);
    m_listRefSet = AddList(IDC_LIST_REFSETS, 7, 61, 115, 90);
    AddOkCancel(11, 157);

    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeRefSets(); }, IDC_LIST_REFSETS);
}

bool CMakeCriticalRatiosDlg::OnInitDialog()
{
    FillRefSetList();
    // m_nSelRefSet starts at 0, matching this first line: wxWidgets sends no list event for a
    // selection made in code.
    SelectFirstLine(m_listRefSet);
    UpdateData(false);
    return true;
}

void CMakeCriticalRatiosDlg::FillRefSetList()
{
    FillElementList(m_listRefSet, m_vRefSet);
}

void CMakeCriticalRatiosDlg::OnLbnSelchangeRefSets()
{
    m_nSelRefSet = m_listRefSet->GetSelection();
}

void CMakeCriticalRatiosDlg::OnOK()
{
    // With an empty list the position 0 names no element, so the dialog stays open and shows the
    // message.
    if (UpdateData(true) && Require(IsElementIndex(m_nSelRefSet, m_vRefSet.size()),
                                    "There are no reference sets to choose from.", m_listRefSet))
        EndDialog(wxID_OK);
}
