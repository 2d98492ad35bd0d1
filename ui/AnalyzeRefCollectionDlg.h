#pragma once
// Choice of the reference collection to analyse. No line is shown selected at
// opening, yet OK without a click takes the first collection.
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/ReferenceCollection.h"
#include "platform/DdxDialog.h"

class CAnalyzeRefCollectionDlg : public CDdxDialog
{
public:
    explicit CAnalyzeRefCollectionDlg(wxWindow* pParent = nullptr);

    void OnLbnSelchangeCollections();
    void OnOK() override;

    // Empty when the collection's step settings let it be analysed, or it has
    // no pair to analyse; else why not, and where to set them: a collection
    // read from a file has none.
    static wxString StepSettingsProblem(const CReferenceCollection& collection);
    // The same refusal as the analysis's for the collection's own step
    // settings over all its pairs; empty when there is none.
    static wxString AnalysisRefusal(const CReferenceCollection& collection);

    std::vector<std::shared_ptr<CReferenceCollection>> m_vRefCollection;
    wxListBox* m_listRefCollection = nullptr;
    std::int32_t m_nSelCollection = 0;

protected:
    bool OnInitDialog() override;

    wxDECLARE_CLASS(CAnalyzeRefCollectionDlg);
};
