#pragma once
// Cells of the grid layer: text with a placement, and numeric cells that hold
// a number and show it in the user's number format.
#include <wx/string.h>

// Text placement flags of a cell, as DrawText takes them.
enum : unsigned
{
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_SINGLELINE = 0x0020,
    DT_NOPREFIX = 0x0800,
    DT_END_ELLIPSIS = 0x8000,
};

// Default style of CGridCtrl::AutoSizeColumn: headers and data together.
enum : unsigned
{
    GVS_DEFAULT = 0,
    GVS_HEADER = 1,
    GVS_DATA = 2,
    GVS_BOTH = 3,
};

// One cell: its text and its text placement.
class CGridCellBase
{
public:
    virtual ~CGridCellBase() = default;

    virtual void SetText(const wxString& strText) { m_strText = strText; }
    const wxString& GetText() const { return m_strText; }
    // What the cell shows; a plain cell shows its text.
    virtual wxString GetDisplayText() const { return m_strText; }
    // Whether typed text is acceptable to the cell.
    virtual bool IsValidText(const wxString& /*strText*/) const { return true; }

    void SetFormat(unsigned nFormat) { m_nFormat = nFormat; }
    unsigned GetFormat() const { return m_nFormat; }

private:
    wxString m_strText;
    unsigned m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
};

class CGridCell : public CGridCellBase
{
};

// A cell that holds a number. Its text is the number written with "%.9f" in
// the C format; it shows the number with two decimals in the user's number
// format ("nan", "inf" and "-inf" for numbers that are not finite).
class CGridCellNumeric : public CGridCellBase
{
public:
    enum : unsigned
    {
        Real = 1,      // decimals accepted, else whole numbers only
        Negative = 4,  // negative numbers accepted
    };

    void SetFlags(unsigned nFlags) { m_nFlags = nFlags; }
    unsigned GetFlags() const { return m_nFlags; }

    void SetNumber(double dNumber);
    double GetNumber() const { return m_dNumber; }

    // Typed text: the number it reads as in the user's format (or else the C
    // format) becomes the cell's number.
    void SetText(const wxString& strText) override;
    wxString GetDisplayText() const override;
    bool IsValidText(const wxString& strText) const override;

    // Reads typed text as a number allowed by the flags.
    static bool ParseNumber(const wxString& strText, unsigned nFlags, double& dNumber);

private:
    unsigned m_nFlags = 0;
    double m_dNumber = 0.0;
    bool m_bHasNumber = false;
};

// How a number is shown: two decimals, digits grouped in threes (see
// LocaleNumberFormat::Format).
wxString FormatGridNumber(double dNumber, const wxString& strDecimalSep,
                          const wxString& strThousandsSep);
// The same in the number format of the user's locale.
wxString FormatGridNumber(double dNumber);
