#include "ui/AnalyzeRefCollectionDlg.h"

#include "res/DialogIds.h"
#include "res/resource.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CAnalyzeRefCollectionDlg, CDdxDialog);

CAnalyzeRefCollectionDlg::CAnalyzeRefCollectionDlg(wxWindow* pParent)
    : CDdxDialog(pParent, IDD_ANALYZEREFCOLLECTION, "Analyse Reference Collection", wxSize(131, 177))
{
    AddStatic(wxID_ANY, "Select the reference collection to analyse (may take some time):", 7, 7, 117, 20);
    m_listRefCollection = AddList(IDC_LIST_COLLECTIONS, 7, 30, 117, 121);
    AddOkCancel(12, 157);

    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeCollections(); }, IDC_LIST_COLLECTIONS);
}

bool CAnalyzeRefCollectionDlg::OnInitDialog()
{
    FillElementList(m_listRefCollection, m_vRefCollection);
    return true;
}

void CAnalyzeRefCollectionDlg::OnLbnSelchangeCollections()
{
    m_nSelCollection = m_listRefCollection->GetSelection();
}

void CAnalyzeRefCollectionDlg::OnOK()
{
    if (UpdateData(true) && Require(IsElementIndex(m_nSelCollection, m_vRefCollection.size()),
                                    "There are no reference collections to choose from.", m_listRefCollection))
        EndDialog(wxID_OK);
}
