#include "ui/AnalyzeRefCollectionDlg.h"

#include <stdexcept>

#include "analysis/KeptBytes.h"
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
    if (!UpdateData(true) || !Require(IsElementIndex(m_nSelCollection, m_vRefCollection.size()),
                                      "There are no reference collections to choose from.", m_listRefCollection))
        return;
    const CReferenceCollection& collection = *m_vRefCollection[static_cast<std::size_t>(m_nSelCollection)];
    wxString strProblem = StepSettingsProblem(collection);
    if (strProblem.empty())
        strProblem = AnalysisRefusal(collection);
    if (Require(strProblem.empty(), strProblem, m_listRefCollection))
        EndDialog(wxID_OK);
}

wxString CAnalyzeRefCollectionDlg::StepSettingsProblem(const CReferenceCollection& collection)
{
    // Without a pair there is nothing to step: the command says so itself.
    if (collection.GetBridgeSets().empty() || collection.GetLoadModelEnsembles().empty())
        return wxString();
    const unsigned nNoSteps = collection.GetNoSteps();
    const double dStepDistance = collection.GetStepDistance();
    try
    {
        CCritValReferenceSet::CheckStepSettings(collection.GetUseStepDistance(), &nNoSteps, &dStepDistance);
    }
    catch (const std::invalid_argument& e)
    {
        return wxString::FromUTF8(e.what()) +
               ".\nThe step settings of reference collections are not kept in the file: set them in the "
               "collection's editor (double-click the collection under \"Reference Collection\" in the "
               "\"Elements\" pane).";
    }
    return wxString();
}

wxString CAnalyzeRefCollectionDlg::AnalysisRefusal(const CReferenceCollection& collection)
{
    try
    {
        // Every analysis of every pair, in the order they would run, counted without building them.
        collection.CheckAnalysis();
    }
    // The collection's steps are set in its own editor, not in this dialog:
    // the advice says so, as the analysis's own refusal does.
    catch (const std::invalid_argument& e)
    {
        return wxString::FromUTF8(e.what()) +
               ".\nPlease give the collection another step in its editor (\"Make Reference Collection\").";
    }
    catch (const CKeptBytesRefusal& e)
    {
        // The bytes of critical values do not follow the step: the command itself refuses too many.
        if (e.GetLimit() == KeptFigures::kKeptValues)
            return wxString();
        return wxString::FromUTF8(e.WithAdvice(KeptAdvice::kCollection).what());
    }
    catch (const std::length_error& e)
    {
        return wxString::FromUTF8(e.what());
    }
    catch (const std::exception&)
    {
        // Not about the step: the analysis reports it.
    }
    return wxString();
}
