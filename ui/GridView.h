#pragma once
#include <memory>
#include <vector>

#include <wx/docview.h>
#include <wx/weakref.h>

#include "ui/ResultGrid.h"
#include "ui/ResultTables.h"

class CCriticalRatioEnsemble;
class CCriticalValueEnsemble;
class CCritValReferenceSet;
class CEnvelopeResults;
class wxSizeEvent;
class wxUpdateUIEvent;

// The view of a table window: one result as a read-only table under a
// heading row, beside a column of row numbers. Filled once, by one of the
// Show operations; the cells are read from the table as they are shown (see
// ResultTables.h for what a table takes from its result).
class CGridView : public wxView
{
public:
    CGridView();
    ~CGridView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    // Closes the window only: the document stays open with its other windows.
    bool OnClose(bool deleteWindow) override;
    // The caption keeps its window number and title when the document is renamed.
    void OnChangeFilename() override {}
    void OnDraw(wxDC* dc) override;
    // Prints the table, page by page.
    wxPrintout* OnCreatePrintout() override;
    // Makes the (windowless) grid object the first time.
    void OnInitialUpdate();

    // Makes the window the grid fills (OnCreate puts it in the frame).
    bool CreateViewWindow(wxWindow* pParent);
    wxWindow* GetViewWindow() const;

    // bEffects: the bending-moment and shear table; else the reactions table.
    void ShowEnvelopes(std::shared_ptr<CEnvelopeResults> e, bool bEffects);
    void ShowCriticalValues(std::shared_ptr<CCriticalValueEnsemble> c, bool bEffects);
    void ShowCriticalRatios(std::shared_ptr<CCriticalRatioEnsemble> r, bool bEffects);
    void ShowReferenceValues(std::shared_ptr<CCritValReferenceSet> s, bool bEffects);

    void FillEnvelopeEffects(std::shared_ptr<CEnvelopeResults> e);
    void FillEnvelopeReactions(std::shared_ptr<CEnvelopeResults> e);
    void FillCriticalValueEffects(std::shared_ptr<CCriticalValueEnsemble> c);
    void FillCriticalValueReactions(std::shared_ptr<CCriticalValueEnsemble> c);
    void FillCriticalRatioEffects(std::shared_ptr<CCriticalRatioEnsemble> r);
    void FillCriticalRatioReactions(std::shared_ptr<CCriticalRatioEnsemble> r);
    void FillReferenceEffects(std::shared_ptr<CCritValReferenceSet> s);
    void FillReferenceReactions(std::shared_ptr<CCritValReferenceSet> s);

    // Puts a table into the grid: headings, row numbers, numbers read on demand.
    void Fill(ResultTable table);

    CResultGrid* GetGrid() const { return m_pGrid.get(); }
    unsigned GetRows() const { return m_nRows; }
    unsigned GetCols() const { return m_nCols; }

    // Copy, Cut, Paste and Select All go to the grid.
    void OnCmdMsg(wxCommandEvent& event);
    void OnUpdateEditCommand(wxUpdateUIEvent& event);
    void OnSize(wxSizeEvent& event);

    // Heading lists of the tables, filled by the constructor.
    std::vector<wxString> m_saEnvelopeHeadings;
    std::vector<wxString> m_saEnvReactionHeadings;
    std::vector<wxString> m_saCritValueHeadings;
    std::vector<wxString> m_saReactionHeadings;
    std::vector<wxString> m_saEffectHeadings;

private:
    void CreateGrid(unsigned rows, unsigned cols);

    std::unique_ptr<CResultGrid> m_pGrid;
    std::uint32_t m_nFixedCols = 1;
    std::uint32_t m_nFixedRows = 1;
    std::uint32_t m_nCols = 0;
    std::uint32_t m_nRows = 0;
    wxWeakRef<wxWindow> m_pWnd;

    wxDECLARE_DYNAMIC_CLASS(CGridView);
    wxDECLARE_EVENT_TABLE();
};
