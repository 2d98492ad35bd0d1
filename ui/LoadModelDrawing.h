#pragma once
// A load model drawn to scale: one logical unit is a millimetre (coarser for a
// model too long to draw so, finer for a very short one), the front of
// the model (position 0) lies one margin in from the right edge, y = 0 is the
// datum 10 pixels above the bottom edge and y grows upwards. Uniform loads,
// partial uniform loads and axle loads are arrows over the datum, under a
// metre scale and an arrow marked "Direction of Travel".
#include <memory>
#include <vector>

#include "ui/Drawing.h"

class CLoadModel;

class CLoadModelDrawing : public CDrawing
{
public:
    enum LoadKind
    {
        kUniform = 0,
        kPoint = 1,
        kPartial = 2,
    };

    CLoadModelDrawing();
    ~CLoadModelDrawing() override;

    // Drawn at every paint as Finalize would place it; the model is not changed.
    void SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel) { m_pLoadModel = std::move(pLoadModel); }
    const std::shared_ptr<CLoadModel>& GetLoadModel() const { return m_pLoadModel; }

    void SetupMapping(CDrawContext& dc) override;
    void DrawBackground(CDrawContext& dc) override;
    void Draw(CDrawContext& dc) override;

    void DrawScale(CDrawContext& dc);
    // The smallest step of 1, 2 or 5 x 10^k metres that is at least dAtLeast
    // (1 m when dAtLeast is not positive).
    static double NiceStep(double dAtLeast);
    // The scale label of a position in metres on a scale of that step.
    static wxString ScaleLabel(double dMetres, double dStep);
    void DrawLoads(CDrawContext& dc, LoadKind kind, const wxColour& colour);
    void DrawUDL(CDrawContext& dc, unsigned i);
    void DrawPointLoad(CDrawContext& dc, unsigned i);
    void DrawPartialUDL(CDrawContext& dc, unsigned i);

    // Set by the last SetupMapping.
    const wxSize& GetExtent() const { return m_szExtent; }
    double GetMargin() const { return m_dMargin; }
    // Logical units per metre of the model.
    double GetUnit() const { return m_dUnit / m_dScaleDown; }
    double GetHalfHeight() const { return m_dHalfHeight; }

private:
    // The scale step in metres of the drawn copy.
    double ScaleStep(CDrawContext& dc) const;
    // The lines of a scale of that step, as numbers of steps from the front.
    std::vector<double> ScaleLines(double dStep) const;
    // Height of a load of that kind and magnitude; 0 when every load of the
    // kind is 0 (the scale of such loads is undefined).
    double Height(LoadKind kind, double dMagnitude) const;
    // How far the lowest load reaches under the datum, in logical units.
    double DepthUnderDatum() const;
    void DrawLoadArrow(CDrawContext& dc, double x, double h, double dMagnitude);

    std::shared_ptr<CLoadModel> m_pLoadModel;
    // A finalised copy of the model, made by every SetupMapping.
    std::unique_ptr<CLoadModel> m_pFinalised;
    wxSize m_szExtent;
    double m_dMargin = 0.0;
    double m_dUnit = 1000.0; // logical units per metre of the drawn copy
    double m_dScaleDown = 1.0; // metres of the model per metre of the drawn copy
    double m_dHalfHeight = 0.0;
    int m_nTop = 0; // where the texts hang from: the drawing's height above the datum
    bool m_bMapped = false; // false while the client area is empty
};

// The shapes of a load model drawn on a client area of that size, in logical
// units; text is measured with the given measure (pixels).
std::vector<CDrawShape> RecordLoadModelDrawing(
    std::shared_ptr<CLoadModel> pLoadModel, const wxSize& szClient,
    const CDrawRecorder::TextMeasure& measure = CDrawRecorder::FixedPitch());
