/*
 * Shows analysis results as a table in a document view: each Show call picks the effects or
 * reactions form of a result, builds a ResultTable from it with this view's fixed heading lists,
 * and Fill creates the grid window if needed before handing it the table. Edit commands go to the
 * grid when it exists and is valid, otherwise on to other handlers, and printing goes through a
 * CGridPrintout of the grid window. The CResultGrid object is made once by OnInitialUpdate; its
 * window only when CreateGrid finds the view window.
 */
#include "ui/GridView.h"

#include <wx/grid.h>
#include <wx/window.h>

#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/EnvelopeResults.h"
#include "ui/ResultGrid.h"
#include "res/EditIds.h"
#include "ui/GridPrintout.h"
#include "ui/ViewWindow.h"

namespace
{
constexpr int kGridId = 100;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CGridView, wxView);

wxBEGIN_EVENT_TABLE(CGridView, wxView)
    EVT_MENU(ID_EDIT_COPY, CGridView::OnCmdMsg)
    EVT_MENU(ID_EDIT_CUT, CGridView::OnCmdMsg)
    EVT_MENU(ID_EDIT_PASTE, CGridView::OnCmdMsg)
    EVT_MENU(ID_EDIT_SELECT_ALL, CGridView::OnCmdMsg)
    EVT_MENU(wxID_COPY, CGridView::OnCmdMsg)
    EVT_MENU(wxID_SELECTALL, CGridView::OnCmdMsg)
    EVT_UPDATE_UI(ID_EDIT_COPY, CGridView::OnUpdateEditCommand)
    EVT_UPDATE_UI(ID_EDIT_CUT, CGridView::OnUpdateEditCommand)
    EVT_UPDATE_UI(ID_EDIT_PASTE, CGridView::OnUpdateEditCommand)
    EVT_UPDATE_UI(ID_EDIT_SELECT_ALL, CGridView::OnUpdateEditCommand)
wxEND_EVENT_TABLE()

CGridView::CGridView()
    : m_saEnvelopeHeadings{"x Beam", "BMD - Max", "x Load Model", "BMD - Min", "x Load Model",
                           "SFD - Max", "x Load Model", "SFD - Min", "x Load Model"},
      m_saEnvReactionHeadings{"Reaction", "x Load Model"},
      m_saCritValueHeadings{"Bridge Length", "BMD - Max", "x Beam", "x Load Model", "BMD - Min",
                            "x Beam", "x Load Model", "SFD - Max", "x Beam", "x Load Model",
                            "SFD - Min", "x Beam", "x Load Model"},
      m_saReactionHeadings{"Bridge Length", "Reaction", "x Beam", "x Load Model"},
      m_saEffectHeadings{"Bridge Length", "BMD - Max", "BMD - Min", "SFD - Max", "SFD - Min"}
{
}

CGridView::~CGridView()
{
    // The view window is detached from this view before the grid object is released.
    DetachViewCanvas<CGridView>(GetViewWindow());
    m_pGrid.reset();
}

bool CGridView::OnCreate(wxDocument* doc, long flags)
{
    if (!CreateCanvasView(*this, doc, flags))
        return false;
    // Makes the grid object right after the canvas, so later Fill calls and handlers find m_pGrid
    // set.
    OnInitialUpdate();
    return true;
}

bool CGridView::OnClose(bool deleteWindow)
{
    return CloseCanvasView(*this, deleteWindow);
}

void CGridView::OnDraw(wxDC*)
{
}

// The grid draws itself rather than through OnDraw, so it prints itself too.
wxPrintout* CGridView::OnCreatePrintout()
{
    wxWindow* pFrame = GetFrame();
    // With no grid the printout gets a null grid and prints one empty page; the frame's label
    // becomes the print title.
    return new CGridPrintout(this, m_pGrid ? m_pGrid->GetWnd() : nullptr,
                             pFrame ? pFrame->GetLabel() : wxString());
}

void CGridView::OnInitialUpdate()
{
    // Called again from CreateGrid, so a grid object made once is kept along with its contents.
    if (m_pGrid)
        return;
    m_pGrid = std::make_unique<CResultGrid>();
}

bool CGridView::CreateViewWindow(wxWindow* pParent)
{
    return MakeViewCanvas(m_pWnd, pParent, this);
}

wxWindow* CGridView::GetViewWindow() const
{
    return m_pWnd.get();
}

void CGridView::CreateGrid(unsigned rows, unsigned cols)
{
    OnInitialUpdate();
    // The grid window is created only once and only when the view window exists, sized to its
    // client area; without a view window the counts below are still recorded.
    if (wxWindow* pWnd = GetViewWindow(); pWnd && !m_pGrid->IsValid())
        m_pGrid->Create(wxRect(pWnd->GetClientSize()), pWnd, kGridId, wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
    // The counts include the fixed rows and columns: 10 data rows with m_nFixedRows of 1 give
    // m_nRows 11.
    m_nRows = rows + m_nFixedRows;
    m_nCols = cols + m_nFixedCols;
}

void CGridView::Fill(ResultTable table)
{
    // Rows come from the table's row count and columns from its headings, so a table with headings
    // and no rows still gets its heading row.
    CreateGrid(static_cast<unsigned>(table.nRows), static_cast<unsigned>(table.vHeadings.size()));
    m_pGrid->SetTable(std::move(table));
}

void CGridView::ShowEnvelopes(std::shared_ptr<CEnvelopeResults> e, bool bEffects)
{
    // A null result leaves the grid as it was, since each of these Fill methods checks its pointer
    // first.
    bEffects ? FillEnvelopeEffects(std::move(e)) : FillEnvelopeReactions(std::move(e));
}

void CGridView::ShowCriticalValues(std::shared_ptr<CCriticalValueEnsemble> c, bool bEffects)
{
    bEffects ? FillCriticalValueEffects(std::move(c)) : FillCriticalValueReactions(std::move(c));
}

void CGridView::ShowCriticalRatios(std::shared_ptr<CCriticalRatioEnsemble> r, bool bEffects)
{
    bEffects ? FillCriticalRatioEffects(std::move(r)) : FillCriticalRatioReactions(std::move(r));
}

void CGridView::ShowReferenceValues(std::shared_ptr<CCritValReferenceSet> s, bool bEffects)
{
    bEffects ? FillReferenceEffects(std::move(s)) : FillReferenceReactions(std::move(s));
}

void CGridView::FillEnvelopeEffects(std::shared_ptr<CEnvelopeResults> e)
{
    if (e)
        Fill(EnvelopeEffectsTable(*e, m_saEnvelopeHeadings));
}

void CGridView::FillEnvelopeReactions(std::shared_ptr<CEnvelopeResults> e)
{
    if (e)
        Fill(EnvelopeReactionsTable(e, m_saEnvReactionHeadings));
}

void CGridView::FillCriticalValueEffects(std::shared_ptr<CCriticalValueEnsemble> c)
{
    if (c)
        Fill(CriticalValueEffectsTable(*c, m_saCritValueHeadings));
}

void CGridView::FillCriticalValueReactions(std::shared_ptr<CCriticalValueEnsemble> c)
{
    if (c)
        Fill(CriticalValueReactionsTable(*c, m_saReactionHeadings));
}

void CGridView::FillCriticalRatioEffects(std::shared_ptr<CCriticalRatioEnsemble> r)
{
    if (r)
        Fill(CriticalRatioEffectsTable(*r, m_saEffectHeadings));
}

void CGridView::FillCriticalRatioReactions(std::shared_ptr<CCriticalRatioEnsemble> r)
{
    if (r)
        Fill(CriticalRatioReactionsTable(*r, m_saReactionHeadings));
}

// A reference set made from no load models has no values: the heading row only.
void CGridView::FillReferenceEffects(std::shared_ptr<CCritValReferenceSet> s)
{
    // A null set is handled like a set without values.
    if (s && s->GetCritVals())
        Fill(ReferenceEffectsTable(*s->GetCritVals(), m_saEffectHeadings));
    else
        Fill(ResultTable::FromRows(m_saEffectHeadings, {}));
}

void CGridView::FillReferenceReactions(std::shared_ptr<CCritValReferenceSet> s)
{
    if (s && s->GetCritVals())
        Fill(ReferenceReactionsTable(*s->GetCritVals(), m_saReactionHeadings));
    else
        Fill(ResultTable::FromRows({m_saReactionHeadings.at(0)}, {}));
}

void CGridView::OnCmdMsg(wxCommandEvent& event)
{
    // Skipped on to other handlers when there is no valid grid or the grid reports it did not
    // handle the id.
    if (!(m_pGrid && m_pGrid->IsValid() && m_pGrid->OnCmdMsg(event.GetId())))
        event.Skip();
}

void CGridView::OnUpdateEditCommand(wxUpdateUIEvent& event)
{
    const bool bGrid = m_pGrid && m_pGrid->IsValid();
    // Cut and paste change cells, so they also need an editable grid; copy and select all need
    // only a valid grid.
    const bool bChanges = event.GetId() == ID_EDIT_CUT || event.GetId() == ID_EDIT_PASTE;
    event.Enable(bGrid && (!bChanges || m_pGrid->IsEditable()));
}

void CGridView::OnSize(wxSizeEvent&)
{
    wxWindow* pWnd = GetViewWindow();
    if (!pWnd || !m_pGrid || !m_pGrid->IsValid())
        return;
    // The grid window follows the view window's client size, then its columns are widened to fill
    // it.
    m_pGrid->GetWnd()->SetSize(wxRect(pWnd->GetClientSize()));
    m_pGrid->ExpandColumnsToFit();
}
