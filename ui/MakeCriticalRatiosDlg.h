#pragma once
// Choice of the reference set whose critical values the latest bridge-range
// results are compared with.
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/CritValReferenceSet.h"
#include "platform/DdxDialog.h"

class CMakeCriticalRatiosDlg : public CDdxDialog
{
public:
    explicit CMakeCriticalRatiosDlg(wxWindow* pParent = nullptr);

    void FillRefSetList();
    void OnLbnSelchangeRefSets();
    void OnOK() override;

    wxListBox* m_listRefSet = nullptr;
    std::int32_t m_nSelRefSet = 0;
    std::vector<std::shared_ptr<CCritValReferenceSet>> m_vRefSet;

protected:
    bool OnInitDialog() override;

    wxDECLARE_CLASS(CMakeCriticalRatiosDlg);
};
