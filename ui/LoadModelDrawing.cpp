#include "ui/LoadModelDrawing.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/LoadModel.h"

namespace
{
const wxColour kUniformColour(0, 255, 0);
const wxColour kPartialColour(0, 0, 255);
const wxColour kPointColour(255, 0, 0);
const wxColour kScaleColour(224, 224, 224);
const CDrawPen kBlackPen{*wxBLACK, DrawPenStyle::Solid, 0};
// Pixels between the datum and the bottom edge.
const int kDatumOffset = 10;
// Logical units per metre: one logical unit is a millimetre...
const double kMillimetres = 1000.0;
// ...unless the drawing would then be wider or higher than this, or narrower
// than that: coordinates are ints, so a very long model is drawn in coarser
// units and a very short one in finer units.
const double kMaxExtent = 1e8;
const double kMinExtent = 100.0;
// The scale never has more lines than this (and two more at its ends).
const int kMaxScaleLines = 40;

// Whether the width and height of a drawing of a model of that length, with
// its margins, are numbers.
bool FitsInDoubles(double dLength, double dRatio)
{
    const double dTotal = 2.0 * (0.3 * dLength) + dLength;
    return std::isfinite(dTotal) && std::isfinite(dTotal / dRatio);
}

void ScalePositions(CLoadModel& model, double dFactor)
{
    double m = 0.0, x = 0.0, c = 0.0;
    for (unsigned i = 0; i < model.GetNoPointLoads(); ++i)
    {
        model.GetPointLoad(i, m, x);
        model.SetPointLoad(i, m, x * dFactor);
    }
    for (unsigned i = 0; i < model.GetNoPartialUDLs(); ++i)
    {
        model.GetPartialUDL(i, m, x, c);
        model.SetPartialUDL(i, m, x * dFactor, c * dFactor);
    }
}
} // namespace

CLoadModelDrawing::CLoadModelDrawing()
{
    m_crBackground = wxColour(255, 255, 255);
}

CLoadModelDrawing::~CLoadModelDrawing() = default;

void CLoadModelDrawing::SetupMapping(CDrawContext& dc)
{
    // The model is drawn finalised, but the model itself is left as the
    // pages hold it: they write back what they last read from it.
    double dLength = 0.0;
    m_pFinalised.reset();
    if (m_pLoadModel)
    {
        m_pFinalised = std::make_unique<CLoadModel>(*m_pLoadModel);
        m_pFinalised->Finalize();
        dLength = m_pFinalised->GetLength();
    }
    const int cx = m_rcClient.GetWidth();
    const int cy = m_rcClient.GetHeight();
    m_bMapped = cx > 0 && cy > 0;
    if (!m_bMapped)
        return;

    const double dRatio = static_cast<double>(cx) / static_cast<double>(cy);
    // A model so long that its margins would overflow is drawn scaled down by
    // a power of two (so exactly), its scale still reading its own metres.
    m_dScaleDown = 1.0;
    while (m_pFinalised && !FitsInDoubles(dLength / m_dScaleDown, dRatio) && m_dScaleDown < 1e30)
        m_dScaleDown *= 16.0;
    if (m_dScaleDown > 1.0)
    {
        ScalePositions(*m_pFinalised, 1.0 / m_dScaleDown);
        m_pFinalised->Finalize();
        dLength = m_pFinalised->GetLength();
    }
    m_dMargin = dLength > 0.0 ? 0.3 * dLength : 2.0;
    const double dTotal = 2.0 * m_dMargin + dLength;
    const double dHeight = dTotal / dRatio;
    m_dHalfHeight = dHeight / 2.0;
    m_dUnit = kMillimetres;
    const double dLarger = std::max(dTotal, dHeight);
    if (m_dUnit * dLarger > kMaxExtent)
        m_dUnit = kMaxExtent / dLarger;
    else if (m_dUnit * dTotal < kMinExtent)
        m_dUnit = kMinExtent / dTotal;
    m_bMapped = std::isfinite(dLarger) && std::isfinite(m_dUnit) && m_dUnit > 0.0;
    if (!m_bMapped)
        return;
    m_szExtent = wxSize(Round(m_dUnit * dTotal), Round(m_dUnit * dHeight));
    m_dMargin *= m_dUnit;
    m_bMapped = m_szExtent.x != 0 && m_szExtent.y != 0;
    if (!m_bMapped)
        return;

    dc.SetIsotropicMapping(wxSize(m_szExtent.x, -m_szExtent.y), wxSize(cx, cy));
    dc.SetViewportOrg(wxPoint(0, 0));
    const int m = static_cast<int>(m_dMargin);
    const wxPoint ptMargin = dc.LPtoDP(wxPoint(m, m));
    dc.SetViewportOrg(wxPoint(cx - ptMargin.x, cy - kDatumOffset));
}

void CLoadModelDrawing::DrawBackground(CDrawContext& dc)
{
    CDrawing::DrawBackground(dc);
}

void CLoadModelDrawing::Draw(CDrawContext& dc)
{
    if (!m_bMapped)
        return;
    DrawScale(dc);
    if (m_pFinalised)
    {
        if (m_pFinalised->GetNoUDLs() > 0)
            DrawLoads(dc, kUniform, kUniformColour);
        if (m_pFinalised->GetNoPartialUDLs() > 0)
            DrawLoads(dc, kPartial, kPartialColour);
        if (m_pFinalised->GetNoPointLoads() > 0)
            DrawLoads(dc, kPoint, kPointColour);
    }
    DrawBorder(dc);
}

void CLoadModelDrawing::DrawScale(CDrawContext& dc)
{
    const int th = dc.GetTextHeight();
    const CDrawPen penOld = dc.SelectPen(CDrawPen{kScaleColour, DrawPenStyle::Dot, 0});
    dc.SetTextColour(kScaleColour);

    // std::round halves away from zero as Round does, beyond the range of int.
    const double dLeftMetres = std::round(m_szExtent.x / m_dUnit);
    const double dLeft = -m_dUnit * dLeftMetres;
    const double dStep = ScaleStep(dc, dLeftMetres);
    const double dStepUnits = dStep * m_dUnit;

    // Line n of the scale stands at n steps from the front, from the first
    // beyond the right margin leftwards; their count is bounded by the step,
    // and held so whatever the rounding.
    int nLabelsLeft = INT_MAX; // left edge of the last label written
    const double dFirst = std::round(m_dMargin / dStepUnits + 0.5);
    for (int i = 0; i < kMaxScaleLines + 2; ++i)
    {
        const double n = dFirst - i;
        const double x = n * dStepUnits;
        if (!(x > dLeft))
            break;
        dc.MoveTo(Round(x), 0);
        dc.LineTo(Round(x), m_szExtent.y);
        const wxString strLabel = ScaleLabel(n * dStep * m_dScaleDown);
        const int nWidth = dc.GetTextExtent(strLabel).x;
        const int nLabelLeft = Round(x - nWidth / 2);
        // A label that would run into the one on its right is left out.
        if (static_cast<double>(nLabelLeft) + nWidth > nLabelsLeft)
            continue;
        dc.TextOut(nLabelLeft, Round(m_szExtent.y - th), strLabel);
        nLabelsLeft = nLabelLeft;
    }

    // Direction of travel, centred on the client area.
    const int c = dc.DPtoLP(wxPoint(m_rcClient.GetWidth() / 2, 0)).x;
    const double y = m_szExtent.y - 2.75 * th;
    const int nHalf = Round(1.5 * m_dUnit * m_dHalfHeight);
    dc.SelectPen(kBlackPen);
    DrawArrow(dc, Round(c - nHalf), Round(y), Round(c + nHalf), Round(y), nHalf / 4.0, nHalf / 16.0,
              true, true);
    dc.SetTextColour(*wxBLACK);
    const wxString strTravel = wxT("Direction of Travel");
    dc.TextOut(c - dc.GetTextExtent(strTravel).x / 2, Round(y + 0.5 * th), strTravel);

    dc.SelectPen(kBlackPen);
    dc.MoveTo(Round(m_dMargin), 0);
    dc.LineTo(-m_szExtent.x, 0);
    dc.SelectPen(penOld);
}

double CLoadModelDrawing::ScaleStep(CDrawContext& dc, double dLeftMetres) const
{
    // At least as wide as the widest (left-most) label, and no more lines
    // than a few dozen over the whole drawing.
    const double dLabelWidth = dc.GetTextExtent(ScaleLabel(-dLeftMetres * m_dScaleDown)).x / m_dUnit;
    const double dSpan = m_dMargin / m_dUnit + dLeftMetres;
    return NiceStep(std::max(dLabelWidth, dSpan / kMaxScaleLines) * m_dScaleDown) / m_dScaleDown;
}

double CLoadModelDrawing::NiceStep(double dAtLeast)
{
    if (!(dAtLeast > 1.0))
        return 1.0;
    if (!std::isfinite(dAtLeast))
        return dAtLeast;
    double dDecade = std::pow(10.0, std::floor(std::log10(dAtLeast)));
    // pow and log10 may miss by a rounding.
    while (dDecade > dAtLeast)
        dDecade /= 10.0;
    while (dDecade * 10.0 <= dAtLeast)
        dDecade *= 10.0;
    for (double dMantissa : {1.0, 2.0, 5.0})
    {
        if (dMantissa * dDecade >= dAtLeast)
            return dMantissa * dDecade;
    }
    return 10.0 * dDecade;
}

wxString CLoadModelDrawing::ScaleLabel(double dMetres)
{
    // Whole metres; beyond a million, the short form with an exponent.
    const double dWhole = std::round(dMetres) + 0.0; // never "-0"
    if (std::fabs(dWhole) < 1e6)
        return wxString::Format("%.0f", dWhole);
    return wxString::Format("%g", dMetres);
}

void CLoadModelDrawing::DrawLoads(CDrawContext& dc, LoadKind kind, const wxColour& colour)
{
    const CDrawPen penOld = dc.SelectPen(CDrawPen{colour, DrawPenStyle::Solid, 0});
    const CDrawBrush brushOld = dc.SelectBrush(CDrawBrush{colour});
    switch (kind)
    {
    case kUniform:
        for (unsigned i = 0; i < m_pFinalised->GetNoUDLs(); ++i)
            DrawUDL(dc, i);
        break;
    case kPoint:
        for (unsigned i = 0; i < m_pFinalised->GetNoPointLoads(); ++i)
            DrawPointLoad(dc, i);
        break;
    case kPartial:
        for (unsigned i = 0; i < m_pFinalised->GetNoPartialUDLs(); ++i)
            DrawPartialUDL(dc, i);
        break;
    }
    dc.SelectPen(penOld);
    dc.SelectBrush(brushOld);
}

double CLoadModelDrawing::Height(LoadKind kind, double dMagnitude) const
{
    double dMax = 0.0;
    double dScale = 0.6;
    switch (kind)
    {
    case kUniform:
        dMax = m_pFinalised->GetMaxUDL();
        break;
    case kPartial:
        dMax = m_pFinalised->GetMaxPartialUDL();
        break;
    case kPoint:
        dMax = m_pFinalised->GetMaxPointLoad();
        dScale = 1.0;
        break;
    }
    if (dMax == 0.0)
        return 0.0;
    return dScale * m_dUnit * m_dHalfHeight * dMagnitude / dMax;
}

void CLoadModelDrawing::DrawLoadArrow(CDrawContext& dc, double x, double h, double dMagnitude)
{
    // The head is sized by the arrow's length whatever its direction, so it
    // always points at the tip.
    const double dHead = std::fabs(h);
    if (dHead == 0.0)
        return; // no length, no direction
    const int nX = Round(x);
    if (dMagnitude > 0.0)
        DrawArrow(dc, nX, Round(h), nX, 0, dHead / 3.0, dHead / 12.0, false, true);
    else
        DrawArrow(dc, nX, 0, nX, Round(h), dHead / 3.0, dHead / 12.0, false, true);
}

void CLoadModelDrawing::DrawPointLoad(CDrawContext& dc, unsigned i)
{
    double dMagnitude = 0.0, dLocation = 0.0;
    m_pFinalised->GetPointLoad(i, dMagnitude, dLocation);
    DrawLoadArrow(dc, m_dUnit * dLocation, Height(kPoint, dMagnitude), dMagnitude);
}

void CLoadModelDrawing::DrawUDL(CDrawContext& dc, unsigned i)
{
    double dMagnitude = 0.0;
    m_pFinalised->GetUDL(i, dMagnitude);
    const double h = Height(kUniform, dMagnitude);
    dc.MoveTo(Round(m_dMargin), Round(h));
    dc.LineTo(-m_szExtent.x, Round(h));
    const double dSpacing = m_szExtent.x / 20.0;
    for (int k = 0; k <= 20; ++k)
        DrawLoadArrow(dc, m_dMargin - k * dSpacing, h, dMagnitude);
}

void CLoadModelDrawing::DrawPartialUDL(CDrawContext& dc, unsigned i)
{
    double dMagnitude = 0.0, dLocation = 0.0, dCover = 0.0;
    m_pFinalised->GetPartialUDL(i, dMagnitude, dLocation, dCover);
    const double h = Height(kPartial, dMagnitude);
    const double x0 = m_dUnit * dLocation;
    const double x1 = x0 + m_dUnit * dCover;
    dc.MoveTo(Round(x0), Round(h));
    dc.LineTo(Round(x1), Round(h));
    const double dSpacing = (x1 - x0) / 15.0;
    for (int k = 0; k <= 15; ++k)
        DrawLoadArrow(dc, x1 - k * dSpacing, h, dMagnitude);
}

std::vector<CDrawShape> RecordLoadModelDrawing(std::shared_ptr<CLoadModel> pLoadModel,
                                               const wxSize& szClient,
                                               const CDrawRecorder::TextMeasure& measure)
{
    CLoadModelDrawing drawing;
    drawing.SetLoadModel(std::move(pLoadModel));
    CDrawRecorder recorder(measure);
    drawing.Paint(recorder, wxRect(wxPoint(0, 0), szClient));
    return recorder.GetShapes();
}
