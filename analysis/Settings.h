#pragma once
#include <cstdint>

// Colour value as red | green << 8 | blue << 16, the layout the chart view expects.
using COLORREF = std::uint32_t;

constexpr COLORREF MakeRGB(unsigned red, unsigned green, unsigned blue)
{
    return static_cast<COLORREF>((red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16));
}

// Fixed numbers shared by the solver and the chart views. One instance for the
// whole process, read-only once built.
class CSettings
{
public:
    struct Colours
    {
        COLORREF m_crBack = MakeRGB(255, 255, 255);
        COLORREF m_crGrid = MakeRGB(160, 160, 160);
        COLORREF m_crAxis = MakeRGB(0, 0, 0);
        COLORREF m_crReserved = MakeRGB(255, 0, 0);
    };

    CSettings();
    virtual ~CSettings();

    static CSettings* Get();

    std::uint32_t m_nReserved1 = 1;
    std::uint32_t m_nReserved2 = 1;
    std::uint32_t m_nIntervals = 100;
    std::uint32_t m_nTopMargin = 10;
    std::uint32_t m_nBottomMargin = 10;
    std::uint32_t m_nLeftMargin = 10;
    std::uint32_t m_nRightMargin = 10;
    std::uint32_t m_nGap = 5;
    std::uint32_t m_nReserved3 = 2;
    Colours m_Colours;
};

// Set during static initialisation, before the application object exists.
extern CSettings* g_pSettings;
