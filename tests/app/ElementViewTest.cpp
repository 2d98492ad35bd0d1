// The "Elements" pane: the tree it builds from a document, renaming, delete,
// context menus and the double-click dispatch of the result entries.
#include "app/ElementView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/DialogRunner.h"
#include "app/QELDoc.h"
#include "model/Bridge.h"
#include "model/LoadModelEnsemble.h"
#include "platform/MessageBox.h"
#include "res/resource.h"
#include "tests/app/PaneDocument.h"

namespace
{
// Converts a wxString to a UTF-8 std::string, so tree labels and message-box texts compare with
// plain literals and print readably when an expectation fails.
std::string Text(const wxString& text)
{
    return text.utf8_string();
}

// Each test gets a fresh frame holding one CElementView. Every message box the code under test
// raises is captured in m_boxes instead of being shown.
class ElementViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The view is a child of the frame, so destroying the frame in TearDown also disposes of
        // the view. The tall frame gives the tree rows room for the geometry checks in the
        // right-click test.
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Elements", wxDefaultPosition, wxSize(320, 700));
        m_pView = new CElementView(m_pFrame, ID_VIEW_ELEMENTS);
        // The frame is shown so the tree has real layout. GetBoundingRect and ClientToScreen in
        // ScreenPointOf, and the empty-area case, depend on a laid-out control.
        m_pFrame->Show();
        // The handler records the text and answers wxOK, so any box returns at once and its style
        // flags are ignored. Tests compare m_boxes with the exact texts they expect.
        SetQELMessageBoxHandler([this](const wxString& text, long) {
            m_boxes.push_back(Text(text));
            return wxOK;
        });
    }

    void TearDown() override
    {
        // The handler captures this, so it is removed before the fixture goes; otherwise a box
        // raised later would write into a destroyed m_boxes.
        SetQELMessageBoxHandler(nullptr);
        // Destroy on a top-level frame is deferred by wxWidgets, and the view goes with it as its
        // child.
        m_pFrame->Destroy();
        // Drains events still queued from the test, such as those from ending a label edit, so
        // none is delivered after the fixture is torn down.
        wxTheApp->ProcessPendingEvents();
    }

    wxTreeCtrl& Tree() const { return *m_pView->GetTree(); }

    // Collects only the direct children, in display order, using the wxWidgets cookie iteration. A
    // leaf yields an empty vector, and grandchildren are not visited.
    std::vector<wxTreeItemId> Children(const wxTreeItemId& parent) const
    {
        std::vector<wxTreeItemId> items;
        wxTreeItemIdValue cookie;
        for (auto item = Tree().GetFirstChild(parent, cookie); item.IsOk(); item = Tree().GetNextChild(parent, cookie))
            items.push_back(item);
        return items;
    }

    // Comparing these vectors checks both the labels and their order.
    std::vector<std::string> ChildTexts(const wxTreeItemId& parent) const
    {
        std::vector<std::string> texts;
        for (const auto& item : Children(parent))
            texts.push_back(Text(Tree().GetItemText(item)));
        return texts;
    }

    // Returns the first direct child whose label matches exactly. When none does, it returns an
    // invalid id, which tests use with IsOk to assert absence.
    wxTreeItemId FindChild(const wxTreeItemId& parent, const std::string& text) const
    {
        for (const auto& item : Children(parent))
            if (Text(Tree().GetItemText(item)) == text)
                return item;
        return wxTreeItemId();
    }

    // The first element item under a root whose element is (not) editable.
    wxTreeItemId FindElementItem(const wxTreeItemId& root, bool editable) const
    {
        // GetElement gives null for roots and result entries, so only element items are weighed.
        // If nothing matches, the invalid id makes the callers' IsOk assertions fail.
        for (const auto& item : Children(root))
            if (auto element = m_pView->GetElement(item); element && element->IsEditable() == editable)
                return item;
        return wxTreeItemId();
    }

    // Gives the screen point 2 px inside the left edge of the item's label, vertically centred, as
    // a right-click would report it. The rectangle covers the label only, and the expectation
    // fails if the item has no visible rectangle.
    wxPoint ScreenPointOf(const wxTreeItemId& item) const
    {
        wxRect rect;
        EXPECT_TRUE(Tree().GetBoundingRect(item, rect, true));
        return Tree().ClientToScreen(rect.GetPosition() + wxPoint(2, rect.GetHeight() / 2));
    }

    // Sends a menu command synchronously through the view's handler chain, including any pushed
    // handlers. Whether a handler processed it is ignored.
    void SendCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_pView);
        m_pView->GetEventHandler()->ProcessEvent(event);
    }

    // Owned by wxWidgets once created; it is freed only through Destroy in TearDown.
    wxFrame* m_pFrame = nullptr;
    CElementView* m_pView = nullptr;
    // Message-box texts in the order they were raised.
    std::vector<std::string> m_boxes;
};

// The expected root labels, in order. The top level is compared with this both for an empty pane
// and after documents are loaded, so the roots stay fixed whatever the content.
const std::vector<std::string> kRootTexts = {"Analysis Results",     "Bridges",        "Bridge Sets",
                                             "Load Models",          "Load Model Ensembles",
                                             "Reference Sets",       "Reference Collection"};
} // namespace

TEST_F(ElementViewTest, NewPaneShowsTheSevenRootsOnly)
{
    EXPECT_EQ(ChildTexts(Tree().GetRootItem()), kRootTexts);
    for (const auto& root : Children(Tree().GetRootItem()))
    {
        EXPECT_FALSE(Tree().ItemHasChildren(root));
        // Roots carry no element, which is how the view tells them apart from element items.
        EXPECT_EQ(m_pView->GetElement(root), nullptr);
    }
}

TEST_F(ElementViewTest, NewDocumentListsItsBuiltInContentsUnderTheRoots)
{
    CQELDoc doc;
    // The labels expected below are the new document's built-in contents, so any change to them
    // changes these lists.
    ASSERT_TRUE(doc.OnNewDocument());
    m_pView->Refresh(&doc);

    EXPECT_EQ(ChildTexts(Tree().GetRootItem()), kRootTexts);
    EXPECT_EQ(ChildTexts(m_pView->GetAnalysisResultsRoot()),
              (std::vector<std::string>{"Single Position", "Moving Load", "Critical Values", "Critical Ratios"}));
    EXPECT_EQ(ChildTexts(m_pView->GetBridgesRoot()), (std::vector<std::string>{"29 m 2-span", "17 m 2-span"}));
    EXPECT_EQ(ChildTexts(m_pView->GetBridgeSetsRoot()), std::vector<std::string>{"1-50m 1-span"});
    EXPECT_EQ(ChildTexts(m_pView->GetLoadModelsRoot()), (std::vector<std::string>{"Eurocode LM1", "Torvalemund"}));
    EXPECT_EQ(ChildTexts(m_pView->GetLoadModelEnsemblesRoot()),
              (std::vector<std::string>{"ABAG LME", "A26", "A36", "NAASRA 1970", "Eurocode"}));
    EXPECT_FALSE(Tree().ItemHasChildren(m_pView->GetRefSetsRoot()));
    EXPECT_FALSE(Tree().ItemHasChildren(m_pView->GetRefCollectionsRoot()));

    // Items hold the document's own objects, and each ensemble lists its models.
    const auto bridges = Children(m_pView->GetBridgesRoot());
    // Pointer equality: the item holds the document's own shared object.
    EXPECT_EQ(m_pView->GetElement(bridges[0]), doc.m_vBridge[0]);
    const auto ensembles = Children(m_pView->GetLoadModelEnsemblesRoot());
    ASSERT_EQ(ensembles.size(), doc.m_vLoadModelEnsemble.size());
    // Each ensemble's children must match its load models one for one, in index order.
    for (std::size_t i = 0; i < ensembles.size(); ++i)
    {
        const auto& ensemble = *doc.m_vLoadModelEnsemble[i];
        EXPECT_EQ(m_pView->GetElement(ensembles[i]), doc.m_vLoadModelEnsemble[i]);
        const auto models = Children(ensembles[i]);
        ASSERT_EQ(models.size(), ensemble.GetNoLoadModels());
        for (unsigned k = 0; k < ensemble.GetNoLoadModels(); ++k)
            EXPECT_EQ(m_pView->GetElement(models[k]), ensemble.GetLoadModel(k));
    }
    EXPECT_EQ(ChildTexts(ensembles[0]).front(), "B-double AS1");
    for (const auto& entry : Children(m_pView->GetAnalysisResultsRoot()))
        EXPECT_EQ(m_pView->GetElement(entry), nullptr);
}

TEST_F(ElementViewTest, NullDocumentChangesNothingAndClearLeavesTheRoots)
{
    CQELDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    m_pView->Refresh(&doc);
    // A null document must leave the tree as it was; the two bridges from the previous refresh
    // remain.
    m_pView->Refresh(nullptr);
    EXPECT_EQ(ChildTexts(m_pView->GetBridgesRoot()).size(), 2u);

    // Clear drops all content but keeps the seven roots, and they still map to no element.
    m_pView->Clear();
    EXPECT_EQ(ChildTexts(Tree().GetRootItem()), kRootTexts);
    EXPECT_FALSE(Tree().ItemHasChildren(m_pView->GetBridgesRoot()));
    EXPECT_EQ(m_pView->GetElement(m_pView->GetBridgesRoot()), nullptr);
}

TEST_F(ElementViewTest, ExpandAllExpandsEveryItemWithChildren)
{
    CQELDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    m_pView->Refresh(&doc);
    SendCommand(ID_EXPAND_ALL);
    // Walks every item depth-first with an explicit stack. Only items that have children are
    // checked; leaves are skipped.
    std::vector<wxTreeItemId> pending = Children(Tree().GetRootItem());
    while (!pending.empty())
    {
        wxTreeItemId item = pending.back();
        pending.pop_back();
        if (Tree().ItemHasChildren(item))
        {
            // The label is streamed into the failure message, so a failure names the item that
            // stayed folded.
            EXPECT_TRUE(Tree().IsExpanded(item)) << Text(Tree().GetItemText(item));
        }
        for (const auto& child : Children(item))
            pending.push_back(child);
    }
}

// Which items may be renamed: the user's own elements only.
TEST_F(ElementViewTest, RenameStartsOnlyOnTheUsersOwnElements)
{
    // The cases below need this document to contain a user-editable bridge and a library ensemble.
    CPaneDocument doc;
    m_pView->Refresh(doc.get());
    struct Case
    {
        const char* what;
        wxTreeItemId item;
        bool editable;
    };
    // The result-entry case takes index 1, so there must be at least two result entries.
    const Case cases[] = {
        {"user bridge", FindElementItem(m_pView->GetBridgesRoot(), true), true},
        {"library ensemble", FindElementItem(m_pView->GetLoadModelEnsemblesRoot(), false), false},
        {"root", m_pView->GetBridgesRoot(), false},
        {"result entry", Children(m_pView->GetAnalysisResultsRoot())[1], false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.item.IsOk());
        // Rename acts on the selection, so the item is selected first.
        Tree().SelectItem(c.item);
        SendCommand(ID_RENAME);
        // An open edit control is the sign that a label edit began.
        EXPECT_EQ(Tree().GetEditControl() != nullptr, c.editable);
        // The tree's own start of an edit (a click on the selected item) is refused the same way.
        if (!c.editable)
        {
            Tree().EditLabel(c.item);
            EXPECT_EQ(Tree().GetEditControl(), nullptr);
        }
        // An edit that did start is closed with cancel set, so no label changes. The check after
        // it shows that neither the attempt nor the cancel marks the document modified.
        if (Tree().GetEditControl())
            Tree().EndEditLabel(c.item, true);
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(ElementViewTest, AcceptedRenameChangesTheElementAndMarksTheDocument)
{
    CPaneDocument doc;
    m_pView->Refresh(doc.get());
    const wxTreeItemId item = FindElementItem(m_pView->GetBridgesRoot(), true);
    auto element = m_pView->GetElement(item);
    ASSERT_TRUE(element);
    // Kept to check the rejected rename against, and to restore the element at the end.
    const CString oldName = element->GetDescription();

    struct Case
    {
        const char* text;
        bool accepted;
    };
    // The empty name runs first, while the document is still unmodified, so its modified flag can
    // be checked as false. The real name then must change the element and the label, and mark the
    // document.
    for (const Case& c : {Case{"", false}, Case{"Ferry Road 2-span", true}})
    {
        SCOPED_TRACE(c.text);
        Tree().SelectItem(item);
        SendCommand(ID_RENAME);
        ASSERT_NE(Tree().GetEditControl(), nullptr);
        // Typing is simulated by setting the edit control's text directly.
        Tree().GetEditControl()->SetValue(c.text);
        Tree().EndEditLabel(item);
        // Lets any deferred end-of-edit handling run before the checks.
        wxTheApp->ProcessPendingEvents();
        // When the text is rejected, the old name is expected: for example, "" leaves oldName on
        // both the element and the label.
        const std::string expected = c.accepted ? c.text : oldName.ToUtf8();
        EXPECT_EQ(element->GetDescription().ToUtf8(), expected);
        EXPECT_EQ(Text(Tree().GetItemText(item)), expected);
        EXPECT_EQ(doc->IsModified(), c.accepted);
    }
    element->SetDescription(oldName);
}

TEST_F(ElementViewTest, RenamedLoadModelIsRelabelledWhereverItIsShown)
{
    CPaneDocument doc;
    auto model = doc->m_vLoadModel.front();
    const CString oldName = model->GetDescription();
    // A new ensemble, id 99, holds the first load model, so the same object appears both under
    // Load Models and under this ensemble.
    auto ensemble = std::make_shared<CLoadModelEnsemble>(99, "Shared");
    ensemble->AddLoadModel(model);
    doc->m_vLoadModelEnsemble.push_back(ensemble);
    m_pView->Refresh(doc.get());

    const wxTreeItemId listed = Children(m_pView->GetLoadModelsRoot()).front();
    // The ensemble was appended last, so its item is the last child of the ensembles root, and the
    // model is that item's first child.
    const wxTreeItemId inEnsemble = Children(Children(m_pView->GetLoadModelEnsemblesRoot()).back()).front();
    Tree().SelectItem(listed);
    SendCommand(ID_RENAME);
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    Tree().GetEditControl()->SetValue("Renamed model");
    Tree().EndEditLabel(listed);
    // Renaming through one item must relabel every item that shows the same model.
    EXPECT_EQ(Text(Tree().GetItemText(inEnsemble)), "Renamed model");

    // Undoes the additions so the document's lists are as they were.
    doc->m_vLoadModelEnsemble.pop_back();
    model->SetDescription(oldName);
}

TEST_F(ElementViewTest, DeleteRefusesLibraryElementsAndRemovesUserElements)
{
    CPaneDocument doc;
    // A copy of the pointer list, to compare with once the added bridge is deleted.
    const auto bridgesBefore = doc->m_vBridge;
    // A user bridge, absent from the original list, for the delete to remove.
    doc->m_vBridge.push_back(std::make_shared<CBridge>(99, "Doomed", kOneSpan, 10.0));
    m_pView->Refresh(doc.get());

    // The first line as ever, then why: the library is not the user's to change.
    const wxTreeItemId library = FindElementItem(m_pView->GetLoadModelEnsemblesRoot(), false);
    Tree().SelectItem(library);
    SendCommand(ID_DELETE);
    // The expected text is a headline, a newline, then the quoted label and the reason. The label
    // is read from the tree rather than written out.
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Item could not be deleted\n\"" + Text(Tree().GetItemText(library)) +
                                                "\" is a standard load-model ensemble of the built-in library, "
                                                "which cannot be changed or deleted."});

    m_boxes.clear();
    Tree().SelectItem(m_pView->GetBridgesRoot());
    // Deleting a root must change nothing and, as the check after the second delete shows, raise
    // no box.
    SendCommand(ID_DELETE);
    EXPECT_EQ(doc->m_vBridge.size(), bridgesBefore.size() + 1) << "a root deletes nothing";
    Tree().SelectItem(FindChild(m_pView->GetBridgesRoot(), "Doomed"));
    SendCommand(ID_DELETE);
    // No box at all, not even a confirmation, was shown for either delete.
    EXPECT_TRUE(m_boxes.empty());
    // The same pointers as before: only the added bridge went.
    EXPECT_EQ(doc->m_vBridge, bridgesBefore);
    EXPECT_TRUE(doc->IsModified());
    // The lookup runs on the rebuilt tree, where the deleted bridge must no longer appear.
    EXPECT_FALSE(FindChild(m_pView->GetBridgesRoot(), "Doomed").IsOk()) << "the tree is rebuilt";
}

TEST_F(ElementViewTest, RightClickChoosesTheMenuByWhatIsHit)
{
    CQELDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    m_pView->Refresh(&doc);
    const wxTreeItemId ensemble = Children(m_pView->GetLoadModelEnsemblesRoot()).front();
    const wxTreeItemId bridge = Children(m_pView->GetBridgesRoot()).front();
    // The roots are expanded so their children have visible rows and bounding rectangles.
    Tree().Expand(m_pView->GetLoadModelEnsemblesRoot());
    Tree().Expand(m_pView->GetBridgesRoot());

    // After the ensemble menu is chosen, the ensemble is expected to be expanded and selected.
    EXPECT_EQ(m_pView->PrepareContextMenu(ScreenPointOf(ensemble)), IDR_POPUP_ENSEMBLE);
    EXPECT_TRUE(Tree().IsExpanded(ensemble));
    EXPECT_EQ(Tree().GetSelection(), ensemble);

    EXPECT_EQ(m_pView->PrepareContextMenu(ScreenPointOf(bridge)), IDR_POPUP_ELEMENT);
    EXPECT_EQ(Tree().GetSelection(), bridge);
    EXPECT_EQ(m_pView->PrepareContextMenu(ScreenPointOf(m_pView->GetBridgesRoot())), IDR_POPUP_ROOT);
    // wxDefaultPosition falls back to the root menu. The selection stays on the bridges root set
    // by the previous call.
    EXPECT_EQ(m_pView->PrepareContextMenu(wxDefaultPosition), IDR_POPUP_ROOT);
    EXPECT_EQ(Tree().GetSelection(), m_pView->GetBridgesRoot());

    // Below the last row, with the roots folded so that the pane has room
    // below them whatever its height on this screen.
    for (const wxTreeItemId& root : Children(Tree().GetRootItem()))
        Tree().Collapse(root);
    wxRect last;
    ASSERT_TRUE(Tree().GetBoundingRect(Children(Tree().GetRootItem()).back(), last));
    // One row height below the bottom of the last root, clear of every row.
    const int y = last.GetBottom() + last.GetHeight();
    // If the pane were too short, the point would fall outside the tree and the check would test
    // nothing.
    ASSERT_LT(y, Tree().GetClientSize().GetHeight());
    const wxPoint empty = Tree().ClientToScreen(wxPoint(5, y));
    EXPECT_EQ(m_pView->PrepareContextMenu(empty), IDR_POPUP_ROOT);
    // A right-click on empty space clears the selection.
    EXPECT_FALSE(Tree().GetSelection().IsOk());
}

// A context-menu command is enabled only when a handler on its route claims it.
TEST_F(ElementViewTest, ContextMenuEnablesOnlyClaimedCommands)
{
    CPaneDocument doc;
    m_pView->Refresh(doc.get());
    // Pushed onto the view, this handler enables ID_CONFIG_ADDBRIDGE through update-UI and claims
    // nothing else.
    wxEvtHandler claimer;
    claimer.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, ID_CONFIG_ADDBRIDGE);
    m_pView->PushEventHandler(&claimer);

    Tree().SelectItem(FindElementItem(m_pView->GetLoadModelEnsemblesRoot(), false));
    // Enabled states are settled when the menu is made, so the handler must still be on the chain
    // here. It is popped right after, before the local claimer goes out of scope.
    std::unique_ptr<wxMenu> menu(m_pView->MakeContextMenu(IDR_POPUP_ELEMENT));
    m_pView->PopEventHandler();
    // The menu is owned by the caller, hence the unique_ptr.
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->IsEnabled(ID_CONFIG_ADDBRIDGE));
    // No handler claims this command, so it stays disabled.
    EXPECT_FALSE(menu->IsEnabled(ID_CONFIG_ADDREFERENCESET));
    EXPECT_FALSE(menu->IsEnabled(ID_RENAME)); // a library ensemble
    // Delete and Expand All stay enabled even on a library element; the delete is refused later
    // with a message, as the delete test shows.
    EXPECT_TRUE(menu->IsEnabled(ID_DELETE));
    EXPECT_TRUE(menu->IsEnabled(ID_EXPAND_ALL));

    Tree().SelectItem(FindElementItem(m_pView->GetBridgesRoot(), true));
    menu.reset(m_pView->MakeContextMenu(IDR_POPUP_ELEMENT));
    // For a user bridge, rename is enabled.
    EXPECT_TRUE(menu->IsEnabled(ID_RENAME));
}

TEST_F(ElementViewTest, ResultEntriesRunTheDocumentsViewCommands)
{
    CPaneDocument doc;
    m_pView->Refresh(doc.get());
    std::vector<int> run;
    // Records the command ids in the order they run.
    auto record = [&run](wxCommandEvent& event) { run.push_back(event.GetId()); };
    const int commands[] = {ID_VIEW_SINGLEPOSITIONRESULTS, ID_VIEW_MOVINGLOADRESULTS, ID_VIEW_BRIDGERANGERESULTS,
                            ID_VIEW_CRITICALRATIOS};
    // Bound on the document, because OpenItem is expected to send these commands to the document.
    for (int id : commands)
        doc->Bind(wxEVT_MENU, record, id);
    // Each entry must run exactly one command and report that it handled the item; entry i is
    // expected to run commands[i].
    for (const auto& entry : Children(m_pView->GetAnalysisResultsRoot()))
        EXPECT_TRUE(m_pView->OpenItem(entry));
    for (int id : commands)
        doc->Unbind(wxEVT_MENU, record, id);
    EXPECT_EQ(run, std::vector<int>(std::begin(commands), std::end(commands)));

    // Roots open nothing, so the tree may expand or collapse them.
    EXPECT_FALSE(m_pView->OpenItem(m_pView->GetBridgesRoot()));
}

// A double-click opens the element's editor; an edited ensemble gets its
// load models listed again, and the item keeps no stale children.
TEST_F(ElementViewTest, ElementsOpenInTheirEditorsAndEnsemblesAreListedAgain)
{
    CPaneDocument doc;
    m_pView->Refresh(doc.get());
    std::vector<std::string> opened;
    auto abag = doc->m_vLoadModelEnsemble.front();
    // A copy of the ensemble's models, so it can be rebuilt at the end.
    std::vector<std::shared_ptr<CLoadModel>> models;
    for (unsigned i = 0; i < abag->GetNoLoadModels(); ++i)
        models.push_back(abag->GetLoadModel(i));
    // Each modal dialog is intercepted: its class name is recorded and the ensemble is cut down to
    // its first model before Cancel is returned.
    SetModalHandler([&](wxDialog& dialog) {
        opened.push_back(Text(dialog.GetClassInfo()->GetClassName()));
        // The editor's work, done on the stored ensemble itself: only its first model stays.
        abag->Clear();
        abag->AddLoadModel(models.front());
        // Even on Cancel, the ensemble item is expected to be listed again and the document left
        // unmodified.
        return wxID_CANCEL;
    });
    const wxTreeItemId bridge = Children(m_pView->GetBridgesRoot()).front();
    const wxTreeItemId ensemble = Children(m_pView->GetLoadModelEnsemblesRoot()).front();
    EXPECT_TRUE(m_pView->OpenItem(bridge));
    // Opening an element also selects its item.
    EXPECT_EQ(Tree().GetSelection(), bridge);
    EXPECT_TRUE(m_pView->OpenItem(ensemble));
    SetModalHandler(nullptr);
    // One dialog for each opened element.
    EXPECT_EQ(opened.size(), 2u);
    // Only the remaining model is listed, so the ensemble's earlier children did not survive the
    // relisting.
    EXPECT_EQ(ChildTexts(ensemble), std::vector<std::string>{models.front()->GetDescription().ToUtf8()});
    EXPECT_EQ(m_pView->GetElement(Children(ensemble).front()), models.front());
    // A cancelled editor leaves the document unmodified.
    EXPECT_FALSE(doc->IsModified());

    // Restores the ensemble's original models in their original order.
    abag->Clear();
    for (const auto& model : models)
        abag->AddLoadModel(model);
}
