#pragma once
// Where a drawing goes. The drawing code works in logical units under an
// isotropic mapping (equal scales on both axes, y upwards when the window
// extent's height is negative), with a current pen, brush and text colours,
// as a Windows device context does. A context either paints on a wxDC
// (CWxDrawContext) or records the shapes in logical units (CDrawRecorder),
// so what a control draws can be checked without a window.
#include <cstddef>
#include <functional>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

enum class DrawPenStyle
{
    Solid,
    Dot,
};

struct CDrawPen
{
    wxColour colour = *wxBLACK;
    DrawPenStyle style = DrawPenStyle::Solid;
    int width = 0; // 0: one pixel whatever the mapping
};

struct CDrawBrush
{
    wxColour colour = *wxWHITE;
};

// Edge styles and flags of DrawEdge.
enum : unsigned
{
    EDGE_RAISED = 5,
    EDGE_SUNKEN = 10,
    BF_RECT = 15,
};

class CDrawContext
{
public:
    virtual ~CDrawContext() = default;

    // Isotropic mapping: the viewport extent is shrunk on one axis so that a
    // logical unit spans the same number of pixels on both.
    void SetIsotropicMapping(const wxSize& szWindowExt, const wxSize& szViewportExt);
    void SetViewportOrg(const wxPoint& ptOrg);
    double GetScaleX() const { return m_dScaleX; }
    double GetScaleY() const { return m_dScaleY; }
    wxPoint LPtoDP(const wxPoint& pt) const;
    wxPoint DPtoLP(const wxPoint& pt) const;
    // Both corners converted, the result normalised.
    wxRect DPtoLP(const wxRect& rc) const;

    // Select returns what was current before.
    CDrawPen SelectPen(const CDrawPen& pen);
    CDrawBrush SelectBrush(const CDrawBrush& brush);
    const CDrawPen& GetPen() const { return m_pen; }
    const CDrawBrush& GetBrush() const { return m_brush; }
    void SetTextColour(const wxColour& colour) { m_crText = colour; }
    void SetBkColour(const wxColour& colour) { m_crBk = colour; }
    const wxColour& GetTextColour() const { return m_crText; }
    const wxColour& GetBkColour() const { return m_crBk; }

    // Output, in logical units.
    void MoveTo(int x, int y) { m_ptCurrent = wxPoint(x, y); }
    void LineTo(int x, int y);
    virtual void Polygon(const std::vector<wxPoint>& vPoints) = 0;
    // Text with its top-left corner at (x, y), on an opaque background.
    virtual void TextOut(int x, int y, const wxString& strText) = 0;
    virtual void FillRect(const wxRect& rc, const wxColour& colour) = 0;
    virtual void DrawEdge(const wxRect& rc, unsigned nEdge, unsigned nFlags) = 0;
    // Text measures in logical units.
    wxSize GetTextExtent(const wxString& strText) const;
    int GetTextHeight() const;

protected:
    virtual void Line(const wxPoint& ptFrom, const wxPoint& ptTo) = 0;
    virtual wxSize GetDeviceTextExtent(const wxString& strText) const = 0;
    virtual int GetDeviceTextHeight() const = 0;

private:
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    wxPoint m_ptOrg;
    wxPoint m_ptCurrent;
    CDrawPen m_pen;
    CDrawBrush m_brush;
    wxColour m_crText = *wxBLACK;
    wxColour m_crBk = *wxWHITE;
};

// One recorded shape, in logical units, with the pen, brush and text colour
// that were current.
struct CDrawShape
{
    enum Kind
    {
        kLine,
        kPolygon,
        kText,
        kFill,
        kEdge,
    };
    Kind kind = kLine;
    std::vector<wxPoint> vPoints; // line: from, to; text: top-left; fill, edge: two corners
    wxString strText;
    CDrawPen pen;
    CDrawBrush brush;
    wxColour crText;
};

class CDrawRecorder : public CDrawContext
{
public:
    // Text size in pixels.
    using TextMeasure = std::function<wxSize(const wxString&)>;
    // Every character the same width; fixed height.
    static TextMeasure FixedPitch(int nCharWidth = 7, int nHeight = 15);

    explicit CDrawRecorder(TextMeasure measure = FixedPitch());

    // A drawing that runs away throws std::length_error at the first shape
    // beyond the limit, rather than recording without end.
    void SetShapeLimit(std::size_t nLimit) { m_nShapeLimit = nLimit; }

    void Polygon(const std::vector<wxPoint>& vPoints) override;
    void TextOut(int x, int y, const wxString& strText) override;
    void FillRect(const wxRect& rc, const wxColour& colour) override;
    void DrawEdge(const wxRect& rc, unsigned nEdge, unsigned nFlags) override;

    const std::vector<CDrawShape>& GetShapes() const { return m_vShapes; }

protected:
    void Line(const wxPoint& ptFrom, const wxPoint& ptTo) override;
    wxSize GetDeviceTextExtent(const wxString& strText) const override;
    int GetDeviceTextHeight() const override;

private:
    CDrawShape& Add(CDrawShape::Kind kind);

    TextMeasure m_measure;
    std::vector<CDrawShape> m_vShapes;
    std::size_t m_nShapeLimit = static_cast<std::size_t>(-1);
};

// Paints on a wxDC whose own mapping is left at pixels.
class CWxDrawContext : public CDrawContext
{
public:
    explicit CWxDrawContext(wxDC& dc) : m_dc(dc) {}

    void Polygon(const std::vector<wxPoint>& vPoints) override;
    void TextOut(int x, int y, const wxString& strText) override;
    void FillRect(const wxRect& rc, const wxColour& colour) override;
    void DrawEdge(const wxRect& rc, unsigned nEdge, unsigned nFlags) override;

protected:
    void Line(const wxPoint& ptFrom, const wxPoint& ptTo) override;
    wxSize GetDeviceTextExtent(const wxString& strText) const override;
    int GetDeviceTextHeight() const override;

private:
    void ApplyPen();

    wxDC& m_dc;
};
