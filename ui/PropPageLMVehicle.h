#pragma once
// The axle loads of a load model. The model holds axle positions; the page
// shows the weight and the spacing from the axle in front of it, and the
// position of the front axle. The positions follow the spacings when the
// front-axle field loses the focus, the page is left, or OK is pressed, and
// only when the user changed a spacing or the front axle since the page last
// read the model (which it does whenever it is entered).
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
    bool OnSetActive() override;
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
    bool InsertEntry(unsigned nEntry) override;
    bool RemoveEntry(unsigned nEntry) override;
    void FillRow(unsigned nRow, unsigned nEntry) override;
    CEntry ReadEntry(unsigned nEntry) const override;
    bool TakeEntries(const std::vector<CEntry>& vEntries, const std::vector<int>& vWas,
                     wxString& strWhy) override;

private:
    // Moves the model's axles to the spacings when the user changed them.
    void ApplySpacings();
    // Spacings, grid and field from the model's axles.
    void ReadModel();
    // Puts the model's axles at the front axle and the spacings.
    void PlaceAxles(CLoadModel& model, double dFrontAxle, const std::vector<double>& vSpacings) const;
    // False when those axles would make the model's numbers infinite.
    bool CanPlaceAxles(double dFrontAxle, const std::vector<double>& vSpacings) const;
    // Tells the user once that a typed front axle was not taken, shows the
    // one kept and gives the field the focus.
    void ReportRefusedFrontAxle();

    std::shared_ptr<CLoadModel> m_pLoadModel;
    CNumericEdit* m_FrontAxleEdit = nullptr;
    bool m_bEditable = false;
    std::uint32_t m_nAxles = 0;
    double m_dFrontAxle = 0.0;
    std::vector<double> m_vSpacings;
    // The user typed into the front-axle field since the page last wrote it.
    bool m_bFrontAxleTyped = false;
    // Spacings or front axle changed and not yet applied to the model.
    bool m_bSpacingsChanged = false;
    // Why a typed front axle was refused, until the user has been told.
    wxString m_strFrontAxleRefusal;
    // The telling is on its way.
    bool m_bRefusalToBeTold = false;
    // The front axle the field showed when the page last wrote it.
    double m_dFrontAxleShown = 0.0;
};
