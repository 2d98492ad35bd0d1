#include "ui/PropPageLMVehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/grid.h>

#include "model/LoadModel.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/NumericEdit.h"
#include "res/LoadModelIds.h"

namespace
{
// The spacing between two axle positions. Their difference carries their
// rounding (4.2 - 1.2 is 3.0000000000000004), which cells that show every
// digit would put before the user: the decimal of 12 significant digits
// that the difference rounds from is taken when it lies within that rounding.
double SpacingBetween(double dFront, double dBack)
{
    const double d = dFront - dBack;
    if (!std::isfinite(d) || d == 0.0)
        return d;
    const int nPower = 11 - static_cast<int>(std::floor(std::log10(std::fabs(d))));
    if (nPower > 22 || nPower < -22)
        return d;
    // Powers of ten up to 1e22 are exact, so the decimal is rounded once.
    const double dScale = std::pow(10.0, std::abs(nPower));
    const double dDecimal = nPower >= 0 ? std::round(d * dScale) / dScale
                                        : std::round(d / dScale) * dScale;
    const double dRounding = 8.0 * std::numeric_limits<double>::epsilon() *
                             std::max(std::fabs(dFront), std::fabs(dBack));
    return std::fabs(dDecimal - d) <= dRounding ? dDecimal : d;
}
} // namespace

CPropPageLMVehicle::CPropPageLMVehicle() : CPropPageWithGridBase(IDD_LOADMODEL_VEHICLE, wxT("Vehicle"))
{
    m_saHeadings = {wxT("No."), wxT("Weight"), wxT("Spacing")};
    m_nFixedCols = 1;
    m_nFixedRows = 1;
    m_nDataCols = 2;
}

void CPropPageLMVehicle::CreateControls()
{
    AddStatic(wxT("Axle loads and spacings"), 7, 7, 167, 11);
    CreateGrid(7, 21, 167, 174);
    // The field is wide enough for a position such as "-1000.000" and keeps
    // its right edge; its label wraps in the width left of it.
    wxRect rc = DlgRect(327, 28, 39, 12);
    m_FrontAxleEdit = new CNumericEdit(this, IDC_LM_FRONTAXLE, rc.GetPosition(), rc.GetSize());
    const int nGrowth = FieldWidthFor(m_FrontAxleEdit, wxT("-1000.000"), rc.width) - rc.width;
    m_FrontAxleEdit->SetSize(rc.x - nGrowth, rc.y, rc.width + nGrowth, rc.height);
    wxRect rcLabel = DlgRect(199, 20, 129, 20);
    const int nGap = DlgRect(0, 0, 4, 0).width;
    rcLabel.width = std::min(rcLabel.width, m_FrontAxleEdit->GetPosition().x - nGap - rcLabel.x);
    const wxString strLabel = wxT("Location of front axle in the loadmodel coordinate system (m):");
    AddStatic(strLabel, rcLabel);
    // Its refusals lead with its label, as those of other fields do.
    SetFieldName(m_FrontAxleEdit, strLabel);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeFrontAxle(); }, IDC_LM_FRONTAXLE);
    m_FrontAxleEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        OnEnKillfocusFrontAxle();
        event.Skip();
    });
}

void CPropPageLMVehicle::DoDataExchange(bool bSaveAndValidate)
{
    if (!bSaveAndValidate)
    {
        DDX_NumericEditValue(false, *m_FrontAxleEdit, m_dFrontAxle);
        m_dFrontAxleShown = m_dFrontAxle;
        m_bFrontAxleTyped = false;
        return;
    }
    // The field shows the position rounded: only what the user typed is read
    // back, and only a number that leaves every position finite.
    if (!m_bFrontAxleTyped)
        return;
    // Read at every keystroke: what counts is the text the field ends with,
    // so a refused text keeps the position shown before the typing began.
    double dFrontAxle = m_dFrontAxle;
    if (const ETypedNumberFault fault = m_FrontAxleEdit->ReadNumber(dFrontAxle);
        fault != ETypedNumberFault::None)
    {
        m_strFrontAxleRefusal = "The front axle position \"" + m_FrontAxleEdit->GetValue() +
                                "\" was not taken. " +
                                UserNumberFormat().FaultText(fault, m_FrontAxleEdit->GetValue()) +
                                " The previous value is kept.";
    }
    else if (!std::isfinite(dFrontAxle) || !CanPlaceAxles(dFrontAxle, m_vSpacings))
        m_strFrontAxleRefusal = kLoadsTooFarApart;
    else
    {
        m_strFrontAxleRefusal.clear();
        m_dFrontAxle = dFrontAxle;
        return;
    }
    m_dFrontAxle = m_dFrontAxleShown;
}

void CPropPageLMVehicle::SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel)
{
    m_pLoadModel = std::move(pLoadModel);
    if (!m_pLoadModel)
        return;
    m_nAxles = m_pLoadModel->GetNoPointLoads();
    StartRows(m_nAxles);
    m_pLoadModel->Finalize();
    PositionsToSpacings();
}

void CPropPageLMVehicle::PositionsToSpacings()
{
    if (!m_pLoadModel || m_nAxles == 0)
        return;
    double dMagnitude = 0.0, dLocation = 0.0;
    m_pLoadModel->GetPointLoad(0, dMagnitude, m_dFrontAxle);
    m_vSpacings.clear();
    double p = m_dFrontAxle;
    for (unsigned i = 0; i < m_nAxles; ++i)
    {
        m_pLoadModel->GetPointLoad(i, dMagnitude, dLocation);
        m_vSpacings.push_back(SpacingBetween(p, dLocation));
        p = dLocation;
    }
}

void CPropPageLMVehicle::SpacingsToPositions()
{
    if (m_pLoadModel)
        PlaceAxles(*m_pLoadModel, m_dFrontAxle, m_vSpacings);
}

void CPropPageLMVehicle::PlaceAxles(CLoadModel& model, double dFrontAxle,
                                    const std::vector<double>& vSpacings) const
{
    double x = dFrontAxle;
    for (unsigned i = 0; i < model.GetNoPointLoads() && i < vSpacings.size(); ++i)
    {
        x -= vSpacings[i];
        double dMagnitude = 0.0, dLocation = 0.0;
        model.GetPointLoad(i, dMagnitude, dLocation);
        model.SetPointLoad(i, dMagnitude, x);
    }
}

bool CPropPageLMVehicle::CanPlaceAxles(double dFrontAxle, const std::vector<double>& vSpacings) const
{
    if (!m_pLoadModel || !m_pLoadModel->IsFinite())
        return true;
    CLoadModel trial(*m_pLoadModel);
    PlaceAxles(trial, dFrontAxle, vSpacings);
    return trial.IsFinite();
}

bool CPropPageLMVehicle::OnInitDialog()
{
    if (!InitModelGrid(m_pLoadModel.get(), m_bEditable))
        return false;
    m_FrontAxleEdit->Enable(m_bEditable);
    m_FrontAxleEdit->SetDecimalDigitCount(3);
    UpdateData(false);
    return true;
}

bool CPropPageLMVehicle::OnSetActive()
{
    // The page writes back only what it read after the last change made
    // elsewhere.
    ReadModel();
    return CPropPageWithGridBase::OnSetActive();
}

bool CPropPageLMVehicle::OnKillActive()
{
    const bool bResult = CPropPageWithGridBase::OnKillActive();
    ApplySpacings();
    // A refused front axle keeps the page, and with it the sheet, until the
    // user has been told: OK right after the field lost the focus finds the
    // refusal still untold.
    const bool bRefused = !m_strFrontAxleRefusal.empty();
    ReportRefusedFrontAxle();
    return bResult && !bRefused;
}

void CPropPageLMVehicle::OnOK()
{
    ApplySpacings();
    CPropPageWithGridBase::OnOK();
}

void CPropPageLMVehicle::ApplySpacings()
{
    if (!m_bSpacingsChanged)
        return;
    SpacingsToPositions();
    m_bSpacingsChanged = false;
}

void CPropPageLMVehicle::ReportRefusedFrontAxle()
{
    if (m_strFrontAxleRefusal.empty() || m_bRefusalToBeTold)
        return;
    m_bRefusalToBeTold = true;
    UpdateData(false);
    // After the event that found it: a box opened inside a change of focus
    // would take that change. The field then has the focus to be typed again.
    CallAfter([this] {
        const wxString strMessage = NamedRefusal(m_FrontAxleEdit, m_strFrontAxleRefusal);
        QELMessageBox(strMessage);
        m_strFrontAxleRefusal.clear();
        m_bRefusalToBeTold = false;
        m_FrontAxleEdit->SetFocus();
        m_FrontAxleEdit->SelectAll();
    });
}

void CPropPageLMVehicle::ReadModel()
{
    if (!m_pLoadModel || !IsInitialised())
        return;
    PositionsToSpacings();
    FillGrid();
    UpdateData(false);
}

void CPropPageLMVehicle::FillGrid()
{
    FillRows(std::min<unsigned>(m_nAxles, static_cast<unsigned>(m_vSpacings.size())));
}

void CPropPageLMVehicle::FillRow(unsigned nRow, unsigned nEntry)
{
    double dMagnitude = 0.0, dLocation = 0.0;
    m_pLoadModel->GetPointLoad(nEntry, dMagnitude, dLocation);
    SetCellNumber(nRow, 1, dMagnitude);
    SetCellNumber(nRow, 2, nEntry < m_vSpacings.size() ? m_vSpacings[nEntry] : 0.0);
}

bool CPropPageLMVehicle::InsertEntry(unsigned nEntry)
{
    // An axle of weight 0 and spacing 0: where the axle in front of it stands
    // by the spacings; the axles behind keep their spacings.
    double x = m_dFrontAxle;
    for (unsigned i = 0; i < nEntry && i < m_vSpacings.size(); ++i)
        x -= m_vSpacings[i];
    m_pLoadModel->AddPointLoad(0.0, 0.0);
    for (unsigned i = m_nAxles; i > nEntry; --i)
    {
        double dMagnitude = 0.0, dLocation = 0.0;
        m_pLoadModel->GetPointLoad(i - 1, dMagnitude, dLocation);
        m_pLoadModel->SetPointLoad(i, dMagnitude, dLocation);
    }
    m_pLoadModel->SetPointLoad(nEntry, 0.0, x);
    m_vSpacings.insert(m_vSpacings.begin() + std::min<size_t>(nEntry, m_vSpacings.size()), 0.0);
    ++m_nAxles;
    m_bSpacingsChanged = true;
    return true;
}

CPropPageWithGridBase::CEntry CPropPageLMVehicle::ReadEntry(unsigned nEntry) const
{
    double dMagnitude = 0.0, dLocation = 0.0;
    m_pLoadModel->GetPointLoad(nEntry, dMagnitude, dLocation);
    return {dMagnitude, nEntry < m_vSpacings.size() ? m_vSpacings[nEntry] : 0.0};
}

bool CPropPageLMVehicle::TakeEntries(const std::vector<CEntry>& vEntries, const std::vector<int>& vWas,
                                     wxString& strWhy)
{
    std::vector<double> vSpacings;
    for (const CEntry& entry : vEntries)
        vSpacings.push_back(entry[1]);
    // The axles keep their places until the positions follow the spacings
    // (ApplySpacings); a new one stands where the axle in front of it does
    // by the spacings, as one typed into a new row would. What is judged is
    // where the spacings will put them.
    std::vector<double> vLocations;
    double x = m_dFrontAxle;
    for (size_t i = 0; i < vEntries.size(); ++i)
    {
        double dMagnitude = 0.0, dLocation = x;
        if (vWas[i] >= 0)
            m_pLoadModel->GetPointLoad(static_cast<unsigned>(vWas[i]), dMagnitude, dLocation);
        vLocations.push_back(dLocation);
        x -= vSpacings[i];
    }
    const auto write = [&](CLoadModel& model) {
        while (model.GetNoPointLoads() < vEntries.size())
            model.AddPointLoad(0.0, 0.0);
        for (unsigned i = 0; i < vEntries.size(); ++i)
            model.SetPointLoad(i, vEntries[i][0], vLocations[i]);
    };
    CLoadModel trial(*m_pLoadModel);
    write(trial);
    PlaceAxles(trial, m_dFrontAxle, vSpacings);
    if (m_pLoadModel->IsFinite() && !trial.IsFinite())
    {
        strWhy = kWouldPutLoadsTooFarApart;
        return false;
    }
    write(*m_pLoadModel);
    m_bSpacingsChanged = m_bSpacingsChanged || vEntries.size() != m_nAxles || vSpacings != m_vSpacings;
    m_vSpacings = std::move(vSpacings);
    m_nAxles = static_cast<std::uint32_t>(vEntries.size());
    return true;
}

bool CPropPageLMVehicle::RemoveEntry(unsigned nEntry)
{
    // The axles behind keep their spacings, so they move up.
    std::vector<double> vSpacings = m_vSpacings;
    if (nEntry < vSpacings.size())
        vSpacings.erase(vSpacings.begin() + nEntry);
    if (m_pLoadModel->IsFinite())
    {
        CLoadModel trial(*m_pLoadModel);
        trial.RemovePointLoad(nEntry);
        PlaceAxles(trial, m_dFrontAxle, vSpacings);
        if (!trial.IsFinite())
        {
            CallAfter([] { QELMessageBox(kLoadsTooFarApart); });
            return false;
        }
    }
    m_pLoadModel->RemovePointLoad(nEntry);
    m_vSpacings = std::move(vSpacings);
    --m_nAxles;
    m_bSpacingsChanged = true;
    return true;
}

void CPropPageLMVehicle::OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult)
{
    nResult = 0;
    unsigned i = 0;
    double dValue = 0.0;
    if (!m_pLoadModel || !GetEditedEntry(nmgv, i, dValue))
        return;
    if (nmgv.iColumn == 1)
    {
        double dMagnitude = 0.0, dLocation = 0.0;
        m_pLoadModel->GetPointLoad(i, dMagnitude, dLocation);
        m_pLoadModel->SetPointLoad(i, dValue, dLocation);
    }
    else if (nmgv.iColumn == 2)
    {
        std::vector<double> vSpacings = m_vSpacings;
        vSpacings[i] = dValue;
        if (!CanPlaceAxles(m_dFrontAxle, vSpacings))
        {
            RefuseEdit(nResult, kLoadsTooFarApart);
            return;
        }
        m_vSpacings = std::move(vSpacings);
        m_bSpacingsChanged = true;
    }
}

void CPropPageLMVehicle::OnGridRowAppended(const NM_GRIDVIEW& /*nmgv*/, long& nResult)
{
    nResult = 0;
    InitNewRow();
}

void CPropPageLMVehicle::OnEnChangeFrontAxle()
{
    m_bFrontAxleTyped = true;
    m_bSpacingsChanged = true;
    UpdateData(true);
}

void CPropPageLMVehicle::OnEnKillfocusFrontAxle()
{
    if (!IsInitialised())
        return;
    UpdateData(true);
    ApplySpacings();
    // Show what the model now holds: the front axle where axle 1 stands and
    // the spacings measured from it.
    ReadModel();
    ReportRefusedFrontAxle();
}
