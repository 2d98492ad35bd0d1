// The log text view: what it draws, its caption and its context menu.
#include "ui/QELView.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "app/QELDoc.h"
#include "res/resource.h"
#include "tests/app/InkTestSupport.h"

namespace
{
// Paints the view in black on a white 400 by 120 bitmap. The memory DC is closed in the inner
// scope so that the bitmap is released before InkOf reads it.
wxRect Draw(CQELView& view)
{
    wxBitmap bitmap(400, 120, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxBLACK);
        view.OnDraw(&dc);
    }
    return InkOf(bitmap);
}

// A view on a new document; the document goes with its last view.
class QELViewTest : public testing::Test
{
protected:
    // The title set here is what the caption test expects to see on the frame.
    void SetUp() override
    {
        m_pDoc = new CQELDoc;
        m_pDoc->OnNewDocument();
        m_pDoc->SetTitle("QEL_config1");
        m_pView = new CQELView;
        m_pView->SetDocument(m_pDoc);
    }

    // Only the view is deleted here. The frame goes through Destroy, and pending events are then
    // processed before the next test starts.
    void TearDown() override
    {
        delete m_pView;
        if (m_pFrame)
            m_pFrame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    CQELDoc* m_pDoc = nullptr;
    CQELView* m_pView = nullptr;
    wxFrame* m_pFrame = nullptr;
};
} // namespace

TEST(QELViewNoDocument, DrawsNothing)
{
    CQELView view;
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_TRUE(Draw(view).IsEmpty());
}

// With an empty log nothing is drawn. One line starts 5 to 7 pixels in from the left and at least
// 5 pixels down. A second line keeps the same left edge and moves the bottom edge lower.
TEST_F(QELViewTest, DrawsTheLogFromFivePixelsInAndEachLineBelowTheLast)
{
    EXPECT_TRUE(Draw(*m_pView).IsEmpty());

    m_pDoc->m_strLog = "Elapsed time: 12 ms\n";
    const wxRect one = Draw(*m_pView);
    ASSERT_FALSE(one.IsEmpty());
    EXPECT_GE(one.GetLeft(), 5);
    EXPECT_GE(one.GetTop(), 5);
    EXPECT_LE(one.GetLeft(), 7);

    m_pDoc->m_strLog += "Elapsed time: 3 ms\n";
    const wxRect two = Draw(*m_pView);
    EXPECT_EQ(two.GetLeft(), one.GetLeft());
    EXPECT_GT(two.GetBottom(), one.GetBottom());
}

TEST_F(QELViewTest, FrameCaptionIsTheDocumentTitle)
{
    m_pFrame = new wxFrame(nullptr, wxID_ANY, "frame");
    m_pView->SetFrame(m_pFrame);
    ASSERT_TRUE(m_pView->OnCreate(m_pDoc, 0));
    EXPECT_EQ(m_pFrame->GetTitle(), "QEL_config1");
    ASSERT_NE(m_pView->GetCanvas(), nullptr);
    EXPECT_EQ(m_pView->GetCanvas()->GetParent(), m_pFrame);
    // Clears the view's frame before TearDown, which deletes the view and destroys the frame
    // separately.
    m_pView->SetFrame(nullptr);
}

// The caller owns the menu MakeContextMenu returns, so a unique_ptr holds it. Copy depends only on
// whether the log is empty, and Cut is disabled even when the log is not.
TEST_F(QELViewTest, ContextMenuOffersOnlyCopyOfANonEmptyLog)
{
    std::unique_ptr<wxMenu> menu(m_pView->MakeContextMenu());
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->IsEnabled(ID_EDIT_COPY));
    EXPECT_FALSE(menu->IsEnabled(ID_EDIT_CUT));
    EXPECT_FALSE(menu->IsEnabled(ID_EDIT_PASTE));

    m_pDoc->m_strLog = "Elapsed time: 1 ms\n";
    menu.reset(m_pView->MakeContextMenu());
    EXPECT_TRUE(menu->IsEnabled(ID_EDIT_COPY));
    EXPECT_FALSE(menu->IsEnabled(ID_EDIT_CUT));
}
