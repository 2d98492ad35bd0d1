// The "Elements" pane of the running program once its document has closed:
// it lists nothing that no open document holds, also after a failed open.
#include <wx/file.h>

#include "app/ElementView.h"
#include "app/MainFrame.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "res/resource.h"
#include "tests/app/AppShellFixture.h"

namespace
{
// Every item of the tree below its seven roots, and the elements it maps.
size_t ItemsBelowTheRoots(const CElementView& pane)
{
    // The recursive count minus the direct children of the root item leaves only the items under
    // the top-level roots: for example, 10 items in all under 7 roots gives 10 - 7 = 3.
    const wxTreeCtrl& tree = *pane.GetTree();
    return tree.GetChildrenCount(tree.GetRootItem(), true) - tree.GetChildrenCount(tree.GetRootItem(), false);
}

// Counts the items directly under each top-level root that GetElement maps to an element; deeper
// items are not visited.
size_t MappedElements(const CElementView& pane)
{
    const wxTreeCtrl& tree = *pane.GetTree();
    size_t mapped = 0;
    wxTreeItemIdValue rootCookie;
    for (wxTreeItemId root = tree.GetFirstChild(tree.GetRootItem(), rootCookie); root.IsOk();
         root = tree.GetNextChild(tree.GetRootItem(), rootCookie))
    {
        // Each root gets its own cookie, so the outer walk over the roots keeps its place.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree.GetFirstChild(root, cookie); item.IsOk(); item = tree.GetNextChild(root, cookie))
            mapped += pane.GetElement(item) != nullptr;
    }
    return mapped;
}

void CloseByFileClose()
{
    // Sends File > Close through the main frame's event handler, the same route a menu click
    // takes.
    wxCommandEvent event(wxEVT_MENU, ID_FILE_CLOSE);
    event.SetEventObject(theApp.GetMainFrame());
    theApp.GetMainFrame()->GetEventHandler()->ProcessEvent(event);
}

void CloseTheLastWindow()
{
    theApp.GetMainFrame()->GetActiveChild()->Close();
}
} // namespace

TEST_F(AppShellTest, ElementsPaneEmptiesWhenItsDocumentClosesAndStaysEmptyAfterAFailedOpen)
{
    const struct
    {
        const char* name;
        void (*close)();
    } kCloses[] = {{"File > Close", CloseByFileClose}, {"closing the last window", CloseTheLastWindow}};

    // Saves the open document, then derives two files that cannot load: its first half, and a
    // plain-text line.
    const wxString saved = TempPath("saved.qel");
    ASSERT_TRUE(CQELDoc::GetDoc()->OnSaveDocument(saved));
    wxString text;
    ASSERT_TRUE(wxFile(saved).ReadAll(&text));
    const wxString truncated = TempPath("truncated.qel");
    const wxString notXml = TempPath("text.qel");
    wxFile(truncated, wxFile::write).Write(text.Left(text.length() / 2));
    wxFile(notXml, wxFile::write).Write("not an archive\n");

    CElementView& pane = *Frame()->GetElementView();
    for (const auto& close : kCloses)
    {
        // The first pass closes the document the fixture opened; the second reopens the saved
        // file, because the first close left none.
        if (!CQELDoc::GetDoc())
        {
            ASSERT_NE(theApp.OpenDocumentFile(saved), nullptr);
        }
        Pump();
        ASSERT_GT(MappedElements(pane), 0u) << close.name;

        close.close();
        Pump();
        ASSERT_EQ(CQELDoc::GetDoc(), nullptr) << close.name;
        EXPECT_EQ(ItemsBelowTheRoots(pane), 0u) << close.name;
        EXPECT_EQ(MappedElements(pane), 0u) << close.name;
        // Closing removes only what lies under the seven roots; the roots themselves stay.
        EXPECT_EQ(pane.GetTree()->GetChildrenCount(pane.GetTree()->GetRootItem(), false), 7u) << close.name;

        for (const wxString& path : {truncated, notXml})
        {
            // Cleared first, so only the message from this failed open is counted.
            m_vBoxes.clear();
            EXPECT_EQ(theApp.OpenDocumentFile(path), nullptr) << close.name << ", " << path;
            Pump();
            ASSERT_EQ(m_vBoxes.size(), 1u) << close.name << ", " << path;
            EXPECT_TRUE(m_vBoxes[0].StartsWith("Problem loading file.\n")) << m_vBoxes[0];
            EXPECT_EQ(CQELDoc::GetDoc(), nullptr);
            EXPECT_EQ(ItemsBelowTheRoots(pane), 0u) << close.name << ", " << path;
        }
    }
}
