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

    std::vector<std::shared_ptr<CReferenceCollection>> m_vRefCollection;
    wxListBox* m_listRefCollection = nullptr;
    std::int32_t m_nSelCollection = 0;

protected:
    bool OnInitDialog() override;

    wxDECLARE_CLASS(CAnalyzeRefCollectionDlg);
};
