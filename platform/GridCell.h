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
    // What the cell shows in a grid that takes typed input: nothing rounded
    // away, since the user reads there what the model holds.
    virtual wxString GetWholeDisplayText() const { return GetDisplayText(); }
    // The text the in-place editor opens on.
    virtual wxString GetEditText() const { return m_strText; }
    // What Copy writes of the cell.
    virtual wxString GetCopyText() const { return m_strText; }
    // Why typed text is refused by the cell, in a sentence; empty when the
    // cell takes it.
    virtual wxString GetRefusal(const wxString& /*strText*/) const { return wxString(); }
    bool IsValidText(const wxString& strText) const { return GetRefusal(strText).empty(); }

    void SetFormat(unsigned nFormat) { m_nFormat = nFormat; }
    unsigned GetFormat() const { return m_nFormat; }

private:
    wxString m_strText;
    unsigned m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
};

class CGridCell : public CGridCellBase
{
};

// A cell that holds a number. Its text is the number in the C format, written
// with "%.9f" where that reads back as the same number (else the shortest C
// text that does); it shows the number in the user's number format, with two
// decimals or whole ("nan", "inf" and "-inf" for numbers that are not finite).
// Copy writes every digit with the user's decimal mark and no grouping, as
// the editor opens. Typed text is read by LocaleNumberFormat::ReadTyped.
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

    // Typed text: the number it reads as becomes the cell's number, kept as
    // its C text; text that is no number is kept as it is, with no number.
    void SetText(const wxString& strText) override;
    wxString GetDisplayText() const override;
    wxString GetWholeDisplayText() const override;
    wxString GetEditText() const override;
    wxString GetCopyText() const override;
    wxString GetRefusal(const wxString& strText) const override;

    // Reads typed text as a number allowed by the flags; on failure the
    // reason is put into pstrRefusal when one is given.
    static bool ParseNumber(const wxString& strText, unsigned nFlags, double& dNumber,
                            wxString* pstrRefusal = nullptr);

private:
    unsigned m_nFlags = 0;
    double m_dNumber = 0.0;
    bool m_bHasNumber = false;
};

// Why text typed (or, with strHow, pasted) into a cell under the heading was
// not taken.
wxString RefusedCellText(const wxString& strHeading, const wxString& strText, const wxString& strRefusal,
                         const wxString& strHow);
// The same, with what became of the cell: it keeps its value.
wxString RefusedCellTextMessage(const wxString& strHeading, const wxString& strText,
                                const wxString& strRefusal, const wxString& strHow = "typed");

// How a number is shown: two decimals, digits grouped in threes (see
// LocaleNumberFormat::Format).
wxString FormatGridNumber(double dNumber, const wxString& strDecimalSep,
                          const wxString& strThousandsSep);
// The same in the number format of the user's locale.
wxString FormatGridNumber(double dNumber);
