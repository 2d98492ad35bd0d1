#pragma once
// A line chart window: a plotting area with a bottom and a left numeric axis
// and line series, drawn with wxGraphicsContext.
#include <memory>
#include <vector>

#include <wx/geometry.h>
#include <wx/window.h>

#include "platform/ChartAxis.h"
#include "platform/ChartSerie.h"

// The edge drawn around the chart (as DrawEdge takes it).
enum : unsigned
{
    EDGE_NONE = 0,
    EDGE_RAISED = 5,
    EDGE_ETCHED = 6,
    EDGE_BUMP = 9,
    EDGE_SUNKEN = 10,
};

// A tick label: the decimals the step needs, or for very large or very small
// steps the short form with an exponent.
wxString FormatTick(double dValue, double dStep);

class CChartCtrl : public wxWindow
{
public:
    CChartCtrl();
    ~CChartCtrl() override;

    // Makes the chart's window; false on failure.
    bool Create(wxWindow* pParent, const wxRect& rect, int nId, long nStyle = 0);

    // While refresh is disabled changes are gathered and drawn once, when it
    // is enabled again. Calls nest: each false needs its true.
    void EnableRefresh(bool bEnable);
    bool IsRefreshEnabled() const { return m_nRefreshDisabled == 0; }
    // Redraws now, or once refresh is enabled again.
    void RefreshCtrl();
    // How many redraws the chart has asked for; tells batches from single changes.
    unsigned GetRedrawRequests() const { return m_nRedrawRequests; }

    void SetEdgeType(unsigned nEdge);
    unsigned GetEdgeType() const { return m_nEdge; }
    void SetBorderColor(const wxColour& colour);
    const wxColour& GetBorderColor() const { return m_crBorder; }
    void SetBackColor(const wxColour& colour);
    const wxColour& GetBackColor() const { return m_crBack; }

    // The numeric axis at a position (CChartAxis::LeftAxis or BottomAxis),
    // made anew; none for other positions.
    CChartAxis* CreateStandardAxis(int nPosition);
    CChartAxis* GetAxis(int nPosition) const;
    CChartAxis* GetLeftAxis() const { return GetAxis(CChartAxis::LeftAxis); }
    CChartAxis* GetBottomAxis() const { return GetAxis(CChartAxis::BottomAxis); }

    // A new empty line series against the bottom and left axes (the chart has
    // no secondary axes: the two flags must be false).
    CChartLineSerie* CreateLineSerie(bool bSecondaryHorizAxis = false, bool bSecondaryVertAxis = false);
    void RemoveAllSeries();
    std::size_t GetSeriesCount() const { return m_vSeries.size(); }
    CChartLineSerie* GetSerie(std::size_t i) const;

    // The range of the series' values along an axis; false without points.
    bool GetDataRange(bool bHorizontal, double& dMin, double& dMax) const;
    // Where the data is drawn, in client coordinates.
    wxRect GetPlottingRect() const;
    // Pixel position of a data point in the plotting area.
    wxPoint2DDouble ToPixel(double x, double y) const;
    // The same for many points: the plotting area and scales found once.
    static wxPoint2DDouble MapPoint(const wxRect& plot, const ChartScale& xs, const ChartScale& ys,
                                    double x, double y);
    // The scale an axis shows now (0 to 1 for a missing axis).
    ChartScale GetAxisScale(int nPosition) const;
    // The length an axis title may take along its axis, and the font that
    // makes the title fit into it (the chart's font when it fits as it is).
    int GetTitleRoom(int nPosition) const;
    wxFont GetTitleFont(wxDC& dc, int nPosition) const;
    // The box an axis title's text covers, in client coordinates; empty
    // without a title.
    wxRect GetTitleRect(wxDC& dc, int nPosition) const;
    // Draws the whole chart on a device context the size of the client area.
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void DrawEdge(wxDC& dc, const wxRect& rect) const;
    void DrawTitle(wxDC& dc, const CChartAxis& axis) const;
    void DrawSerie(wxDC& dc, std::size_t nSerie, const wxRect& plot, const ChartScale& xs,
                   const ChartScale& ys) const;
    // The device polylines of a series, made once for a plotting area and scales.
    struct Lines
    {
        wxRect plot;
        ChartScale xs, ys;
        bool bValid = false;
        std::vector<std::vector<wxPoint>> vRuns;
    };
    static void MakeLines(const CChartLineSerie& serie, Lines& lines);

    int m_nRefreshDisabled = 0;
    bool m_bPendingRefresh = false;
    unsigned m_nRedrawRequests = 0;
    unsigned m_nEdge = EDGE_NONE;
    wxColour m_crBorder{255, 255, 255};
    wxColour m_crBack{255, 255, 255};
    std::unique_ptr<CChartAxis> m_pAxes[2];
    std::vector<std::unique_ptr<CChartLineSerie>> m_vSeries;
    mutable std::vector<Lines> m_vLines;  // one per series; dropped on every change
};
