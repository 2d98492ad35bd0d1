#include "ui/LoadModelDrawing.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/LoadModel.h"
#include "platform/LocaleNumberFormat.h"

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
const double kMinExtent = 1000.0;
// A model shorter than this is drawn scaled up, so that its logical units
// per metre stay a number.
const double kShortestDrawn = 1e-200;
// The scale never has more lines than this (and two more at its ends)...
const int kMaxScaleLines = 40;
// ...and steps in whole metres unless the drawing is too short to show this
// many of them.
const int kMinScaleLines = 4;

// Loads that point down take room under the datum, at most half the height
// (an axle lifting as hard as the largest presses): the picture grows by up
// to half again, to the left as well as downwards.
const double kMostGrowth = 1.5;

// Whether the width and height of a drawing of a model of that length, with
// its margins and any room under the datum, are numbers.
bool FitsInDoubles(double dLength, double dRatio)
{
    const double dTotal = kMostGrowth * (2.0 * (0.3 * dLength) + dLength);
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
    // A model so long that its margins or the room under its datum would
    // overflow, or so short that a metre of it would be more logical units
    // than a number holds, is drawn scaled by a power of two (so exactly),
    // its scale still reading its own metres.
    m_dScaleDown = 1.0;
    if (m_pFinalised && dLength > 0.0 && dLength < kShortestDrawn)
        m_dScaleDown = std::ldexp(1.0, std::ilogb(dLength) - std::ilogb(kShortestDrawn) - 1);
    while (m_pFinalised && !FitsInDoubles(dLength / m_dScaleDown, dRatio) && m_dScaleDown < 1e30)
        m_dScaleDown *= 16.0;
    if (m_dScaleDown != 1.0)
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
    {
        // A power of ten, so that the steps of the scale are whole units.
        m_dUnit *= std::pow(10.0, std::ceil(std::log10(kMinExtent / (m_dUnit * dTotal))));
    }
    m_bMapped = std::isfinite(dLarger) && std::isfinite(m_dUnit) && m_dUnit > 0.0;
    if (!m_bMapped)
        return;
    // Loads that point down need room under the datum: the picture takes it
    // in, growing to the left and downwards, so the loads keep their heights.
    const double dDepth = DepthUnderDatum();
    const double dGrow = 1.0 + dDepth / (m_dUnit * dHeight);
    m_nTop = Round(m_dUnit * dHeight);
    m_szExtent = wxSize(Round(m_dUnit * dTotal * dGrow), Round(m_dUnit * dHeight * dGrow));
    m_dMargin *= m_dUnit;
    m_bMapped = m_szExtent.x != 0 && m_szExtent.y != 0;
    if (!m_bMapped)
        return;

    dc.SetIsotropicMapping(wxSize(m_szExtent.x, -m_szExtent.y), wxSize(cx, cy));
    dc.SetViewportOrg(wxPoint(0, 0));
    const int m = static_cast<int>(m_dMargin);
    const wxPoint ptCorner = dc.LPtoDP(wxPoint(m, Round(dDepth)));
    dc.SetViewportOrg(wxPoint(cx - ptCorner.x, cy - kDatumOffset + ptCorner.y));
}

double CLoadModelDrawing::DepthUnderDatum() const
{
    double dLowest = 0.0;
    if (!m_pFinalised)
        return 0.0;
    double m = 0.0, x = 0.0, c = 0.0;
    for (unsigned i = 0; i < m_pFinalised->GetNoUDLs(); ++i)
    {
        m_pFinalised->GetUDL(i, m);
        dLowest = std::min(dLowest, Height(kUniform, m));
    }
    for (unsigned i = 0; i < m_pFinalised->GetNoPartialUDLs(); ++i)
    {
        m_pFinalised->GetPartialUDL(i, m, x, c);
        dLowest = std::min(dLowest, Height(kPartial, m));
    }
    for (unsigned i = 0; i < m_pFinalised->GetNoPointLoads(); ++i)
    {
        m_pFinalised->GetPointLoad(i, m, x);
        dLowest = std::min(dLowest, Height(kPoint, m));
    }
    return -dLowest;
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

    const double dStep = ScaleStep(dc);
    int nLabelsLeft = INT_MAX; // left edge of the last label written
    for (double n : ScaleLines(dStep))
    {
        const double x = n * dStep * m_dUnit;
        dc.MoveTo(Round(x), 0);
        dc.LineTo(Round(x), m_szExtent.y);
        const wxString strLabel = ScaleLabel(n * dStep * m_dScaleDown, dStep * m_dScaleDown);
        const int nWidth = dc.GetTextExtent(strLabel).x;
        const int nLabelLeft = Round(x - nWidth / 2);
        // A label that would run into the one on its right is left out.
        if (static_cast<double>(nLabelLeft) + nWidth > nLabelsLeft)
            continue;
        dc.TextOut(nLabelLeft, Round(m_nTop - th), strLabel);
        nLabelsLeft = nLabelLeft;
    }

    // Direction of travel, centred on the client area.
    const int c = dc.DPtoLP(wxPoint(m_rcClient.GetWidth() / 2, 0)).x;
    const double y = m_nTop - 2.75 * th;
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

std::vector<double> CLoadModelDrawing::ScaleLines(double dStep) const
{
    // Line n stands n steps from the front, from the first beyond the right
    // margin leftwards to the left edge of the picture; their count is
    // bounded by the step, and held so whatever the rounding. Beyond the
    // largest number there are no metres to mark.
    std::vector<double> vLines;
    const double dStepUnits = dStep * m_dUnit;
    const double dLeft = m_dMargin - m_szExtent.x;
    const double dFirst = std::round(m_dMargin / dStepUnits + 0.5);
    for (int i = 0; i < kMaxScaleLines + 2; ++i)
    {
        const double n = dFirst - i;
        if (!(n * dStepUnits > dLeft))
            break;
        if (std::isfinite(n * dStep * m_dScaleDown))
            vLines.push_back(n);
    }
    return vLines;
}

double CLoadModelDrawing::ScaleStep(CDrawContext& dc) const
{
    // Steps are nice numbers of the model's metres: whole ones unless the
    // picture is only a few metres wide, no more lines than a few dozen,
    // and each step at least as wide as the widest of its labels.
    const double dWidth = m_szExtent.x / m_dUnit;
    const double dLeast = std::min(1.0, NiceStep(dWidth / kMinScaleLines * m_dScaleDown));
    double dStep = NiceStep(std::max(dLeast, dWidth / kMaxScaleLines * m_dScaleDown)) / m_dScaleDown;
    for (int nTries = 0; nTries < 64; ++nTries)
    {
        int nWidest = 0;
        for (double n : ScaleLines(dStep))
            nWidest = std::max(nWidest, dc.GetTextExtent(ScaleLabel(n * dStep * m_dScaleDown,
                                                                    dStep * m_dScaleDown)).x);
        if (nWidest <= dStep * m_dUnit)
            break;
        dStep = NiceStep(1.5 * dStep * m_dScaleDown) / m_dScaleDown;
    }
    return dStep;
}

double CLoadModelDrawing::NiceStep(double dAtLeast)
{
    if (!(dAtLeast > 0.0))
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

wxString CLoadModelDrawing::ScaleLabel(double dMetres, double dStep)
{
    // As many decimals as the step has, with the user's decimal mark; very
    // large or very small positions in the short form with an exponent.
    if (!(std::fabs(dMetres) >= dStep / 2.0))
        return "0"; // never "-0"
    const int nDecimals = dStep < 1.0 ? static_cast<int>(std::ceil(-std::log10(dStep) - 1e-9)) : 0;
    wxString strLabel = nDecimals <= 4 && std::fabs(dMetres) < 1e6
                            ? wxString::FromCDouble(dMetres, nDecimals)
                            : wxString::Format("%g", dMetres);
    strLabel.Replace(".", UserNumberFormat().strDecimal);
    return strLabel;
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
    // The ratio first: the magnitudes may be near the largest number.
    return dScale * m_dUnit * m_dHalfHeight * (dMagnitude / dMax);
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
