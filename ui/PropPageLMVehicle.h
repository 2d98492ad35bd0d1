#pragma once
// The axle loads of a load model. The model holds axle positions; the page
// shows the weight and the spacing from the axle in front of it, and the
// position of the front axle. The positions follow the spacings when the
// front-axle field loses the focus, the page is left, or OK is pressed.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/PropPageWithGridBase.h"

class CLoadModel;
class CNumericEdit;

class CPropPageLMVehicle : public CPropPageWithGridBase
{
public:
    CPropPageLMVehicle();

    void SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnOK() override;
    void FillGrid() override;
    void OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult) override;
    void OnGridRowAppended(const NM_GRIDVIEW& nmgv, long& nResult) override;

    // Spacing i is location(i - 1) - location(i); spacing 0 is 0.
    void PositionsToSpacings();
    // location(i) = front axle - (spacing 0 + ... + spacing i).
    void SpacingsToPositions();

    unsigned GetCount() const { return m_nAxles; }
    double GetFrontAxle() const { return m_dFrontAxle; }
    const std::vector<double>& GetSpacings() const { return m_vSpacings; }
    CNumericEdit* GetFrontAxleEdit() const { return m_FrontAxleEdit; }

    void OnEnChangeFrontAxle();
    void OnEnKillfocusFrontAxle();

protected:
    void CreateControls() override;
    void DoDataExchange(bool bSaveAndValidate) override;

private:
    // Adds zero axles at 0 until the model has n of them.
    void EnsureEntries(unsigned n);

    std::shared_ptr<CLoadModel> m_pLoadModel;
    CNumericEdit* m_FrontAxleEdit = nullptr;
    bool m_bEditable = false;
    std::uint32_t m_nAxles = 0;
    double m_dFrontAxle = 0.0;
    std::vector<double> m_vSpacings;
};
