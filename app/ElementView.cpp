/*
 * Builds and drives the "Elements" pane: a toolbar above a tree whose hidden root holds seven
 * category roots. These are filled from the open document's bridges, bridge sets, load models,
 * ensembles (with their load models beneath them), reference sets and reference collections, plus
 * four result entries. Each element item maps to its shared element through m_mapItemElement,
 * while roots and result entries are told apart by their parent and CItemData. Every rebuild runs
 * ClearTree, which deletes the items, empties the map and advances m_nGeneration, before FillTree
 * recreates the roots and adds items. Menu, key and toolbar commands act on the selected item; Add
 * and View commands go to the document found through CQELDoc::GetDoc.
 */
#include "app/ElementView.h"

#include <array>
#include <memory>

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/wupdlock.h>

#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "app/ElementViewImages.h"
#include "app/QELDoc.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/Element.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "ui/DescriptionRefusal.h"

namespace
{
// Positions in the image list that MakeElementImages assigns to the tree; each item uses the same
// index whether or not it is selected.
enum Image
{
    kImageRoot = 0,
    kImageResult = 1,
    kImageReference = 3,
    kImageBridge = 4,
    kImageLoad = 5,
};

// The data of every item: the roots carry their context menu's id, the
// result entries 0 to 3, element items 0.
class CItemData : public wxTreeItemData
{
public:
    // Appended items hand this object to the tree control, which deletes it with the item.
    explicit CItemData(long data) : m_nData(data) {}
    long m_nData;
};

wxString ToWx(const CString& text)
{
    return wxString(text.GetString());
}

// The View command of each result entry, by its item data.
constexpr std::array<int, 4> kResultCommands = {ID_VIEW_SINGLEPOSITIONRESULTS, ID_VIEW_MOVINGLOADRESULTS,
                                                ID_VIEW_BRIDGERANGERESULTS, ID_VIEW_CRITICALRATIOS};
} // namespace

// With the real root hidden, the seven categories show as top-level items; single selection lets
// GetSelection name the one item that commands act on.
CViewTree::CViewTree(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT | wxTR_SINGLE)
{
}

// The Add commands arrive as one id range and are passed to the document, both for running and for
// enabling.
wxBEGIN_EVENT_TABLE(CElementView, wxPanel)
    EVT_CONTEXT_MENU(CElementView::OnContextMenu)
    EVT_MENU(ID_EXPAND_ALL, CElementView::OnExpandAll)
    EVT_MENU(ID_DELETE, CElementView::OnDelete)
    EVT_MENU(ID_RENAME, CElementView::OnRename)
    EVT_UPDATE_UI(ID_EXPAND_ALL, CElementView::OnUpdateExpandAll)
    EVT_UPDATE_UI(ID_DELETE, CElementView::OnUpdateDelete)
    EVT_UPDATE_UI(ID_RENAME, CElementView::OnUpdateRename)
    EVT_MENU_RANGE(ID_CONFIG_ADDBRIDGE, ID_CONFIG_ADDREFERENCESET, CElementView::OnDocumentCommand)
    EVT_UPDATE_UI_RANGE(ID_CONFIG_ADDBRIDGE, ID_CONFIG_ADDREFERENCESET, CElementView::OnUpdateDocumentCommand)
    EVT_PAINT(CElementView::OnPaint)
    EVT_SET_FOCUS(CElementView::OnSetFocus)
    EVT_TREE_ITEM_ACTIVATED(IDC_ELEMENT_TREE, CElementView::OnItemActivated)
    EVT_TREE_BEGIN_LABEL_EDIT(IDC_ELEMENT_TREE, CElementView::OnBeginLabelEdit)
    EVT_TREE_END_LABEL_EDIT(IDC_ELEMENT_TREE, CElementView::OnEndLabelEdit)
    EVT_TREE_KEY_DOWN(IDC_ELEMENT_TREE, CElementView::OnTreeKeyDown)
wxEND_EVENT_TABLE()

CElementView::CElementView() = default;

CElementView::CElementView(wxWindow* parent, wxWindowID id)
{
    Create(parent, id);
}

bool CElementView::Create(wxWindow* parent, wxWindowID id)
{
    // Returns false without creating the tree or toolbar when the panel cannot be made.
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxSize(200, 200), wxTAB_TRAVERSAL | wxCLIP_CHILDREN))
        return false;
    m_wndElementTree = new CViewTree(this, IDC_ELEMENT_TREE);
    // AssignImageList gives the tree ownership of the image list.
    m_wndElementTree->AssignImageList(MakeElementImages());
    // Bound on the tree itself because mouse events do not propagate to the parent panel.
    m_wndElementTree->Bind(wxEVT_RIGHT_DOWN, &CElementView::OnTreeRightDown, this);

    m_wndElementToolBar = new wxToolBar(this, IDR_ELEMENT_TOOLBAR, wxDefaultPosition, wxDefaultSize,
                                        wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    m_wndElementToolBar->SetToolBitmapSize(wxSize(16, 16));
    m_wndElementToolBar->AddTool(ID_EXPAND_ALL, "Expand All", MakeExpandAllBitmap(), "Expand All");
    m_wndElementToolBar->Realize();

    // The toolbar at its own height across the top, the tree below inside a
    // one-pixel margin for the frame that OnPaint draws.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_wndElementToolBar, 0, wxEXPAND);
    // The one-pixel border around the tree leaves room for the frame that OnPaint draws.
    sizer->Add(m_wndElementTree, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);

    // The hidden root must exist before CreateRoots appends under it; ClearTree removes only its
    // children, so it lasts for the pane's lifetime.
    m_wndElementTree->AddRoot(wxString());
    CreateRoots();
    return true;
}

void CElementView::CreateRoots()
{
    const wxTreeItemId top = m_wndElementTree->GetRootItem();
    // Every category root carries IDR_POPUP_ROOT as its data.
    auto addRoot = [&](int stringId) {
        return m_wndElementTree->AppendItem(top, LoadQELString(stringId), kImageRoot, kImageRoot,
                                            new CItemData(IDR_POPUP_ROOT));
    };
    // The order of these calls is the order the roots appear in.
    m_hAnalysisResults = addRoot(IDS_ANALYSIS_RESULTS);
    m_hBridges = addRoot(IDS_BRIDGES);
    m_hBridgeSets = addRoot(IDS_BRIDGE_SETS);
    m_hLoadModels = addRoot(IDS_LOAD_MODELS);
    m_hLoadModelEnsembles = addRoot(IDS_LOAD_MODEL_ENSEMBLES);
    m_hRefSets = addRoot(IDS_REFERENCE_SETS);
    m_hRefCollections = addRoot(IDS_REFERENCE_COLLECTION);
}

void CElementView::Refresh(CQELDoc* pDoc)
{
    if (!pDoc)
        return;
    // Redraws of the tree are held back until this lock leaves scope, so the empty tree is never
    // shown.
    wxWindowUpdateLocker noUpdates(m_wndElementTree);
    // ClearTree invalidates the stored root ids; FillTree recreates them before adding anything.
    ClearTree();
    FillTree(*pDoc);
    m_pShownDoc = pDoc;
}

void CElementView::Clear()
{
    wxWindowUpdateLocker noUpdates(m_wndElementTree);
    ClearTree();
    CreateRoots();
    m_pShownDoc = nullptr;
}

void CElementView::ForgetDocument(const CQELDoc& doc)
{
    if (m_pShownDoc == &doc)
        Clear();
}

void CElementView::ClearTree()
{
    // Cancels an open label edit first, so that the edit control is not left on an item about to
    // be deleted.
    if (IsEditingLabel())
        m_wndElementTree->EndEditLabel(m_wndElementTree->GetSelection(), true);
    m_wndElementTree->DeleteChildren(m_wndElementTree->GetRootItem());
    m_mapItemElement.clear();
    // OpenElement compares this count before and after a modal editor to learn whether its item
    // survived.
    ++m_nGeneration;
}

void CElementView::FillTree(CQELDoc& doc)
{
    CreateRoots();
    // Result entries come first, under the roots that FillTree has just recreated.
    AddAnalysisResults();
    AddElements(kImageBridge, doc.GetBridges(), m_hBridges);
    AddElements(kImageBridge, doc.GetBridgeSets(), m_hBridgeSets);
    AddElements(kImageLoad, doc.GetLoadModels(), m_hLoadModels);
    FillLoadModelEnsembles(doc.GetLoadModelEnsembles());
    AddElements(kImageReference, doc.GetRefSets(), m_hRefSets);
    AddElements(kImageReference, doc.GetRefCollections(), m_hRefCollections);
}

void CElementView::AddAnalysisResults()
{
    const wxString texts[] = {"Single Position", "Moving Load", "Critical Values", "Critical Ratios"};
    for (long i = 0; i < 4; ++i)
        AddTreeItem(nullptr, texts[i], kImageResult, i, m_hAnalysisResults);
}

template <class TList>
void CElementView::AddElements(int image, const TList& list, const wxTreeItemId& parent)
{
    // Null entries in the document's lists get no item.
    for (const auto& element : list)
        if (element)
            AddTreeItem(element, ToWx(element->GetDescription()), image, 0, parent);
}

template <class TList>
void CElementView::FillLoadModelEnsembles(const TList& list)
{
    for (const auto& ensemble : list)
    {
        if (!ensemble)
            continue;
        wxTreeItemId item =
            AddTreeItem(ensemble, ToWx(ensemble->GetDescription()), kImageLoad, 0, m_hLoadModelEnsembles);
        AddLoadModels(*ensemble, item);
    }
}

void CElementView::AddLoadModels(const CLoadModelEnsemble& ensemble, const wxTreeItemId& parent)
{
    // Each load model here maps to the same shared pointer as its item under the Load Models root,
    // so one element may have two items.
    for (unsigned i = 0; i < ensemble.GetNoLoadModels(); ++i)
        if (auto model = ensemble.GetLoadModel(i))
            AddTreeItem(model, ToWx(model->GetDescription()), kImageLoad, 0, parent);
}

wxTreeItemId CElementView::AddTreeItem(const std::shared_ptr<CElement>& element, const wxString& text, int image,
                                       long data, const wxTreeItemId& parent)
{
    // Roots and result entries pass no element, so they stay out of the map and GetElement returns
    // null for them.
    wxTreeItemId item = m_wndElementTree->AppendItem(parent, text, image, image, new CItemData(data));
    if (item.IsOk() && element)
        m_mapItemElement[item] = element;
    return item;
}

void CElementView::DeleteChildren(const wxTreeItemId& item)
{
    wxTreeItemIdValue cookie;
    // Re-reads the first child after each deletion rather than advancing the cookie. The recursion
    // erases the grandchildren's map entries, which deleting the child alone would leave behind.
    for (wxTreeItemId child = m_wndElementTree->GetFirstChild(item, cookie); child.IsOk();
         child = m_wndElementTree->GetFirstChild(item, cookie))
    {
        DeleteChildren(child);
        m_mapItemElement.erase(child);
        m_wndElementTree->Delete(child);
    }
}

std::shared_ptr<CElement> CElementView::GetElement(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    auto it = m_mapItemElement.find(item);
    return it == m_mapItemElement.end() ? nullptr : it->second;
}

bool CElementView::IsRoot(const wxTreeItemId& item) const
{
    // True only for the seven categories; the hidden root has no parent, so it is not a root here.
    return item.IsOk() && m_wndElementTree->GetItemParent(item) == m_wndElementTree->GetRootItem();
}

long CElementView::GetItemData(const wxTreeItemId& item) const
{
    // Every appended item carries a CItemData; the hidden root has no data, which yields 0.
    auto* data = item.IsOk() ? static_cast<CItemData*>(m_wndElementTree->GetItemData(item)) : nullptr;
    return data ? data->m_nData : 0;
}

bool CElementView::IsEditingLabel() const
{
    return m_wndElementTree->GetEditControl() != nullptr;
}

// Built-in library elements keep their names: only the user's own elements
// of the open document can be renamed.
bool CElementView::CanRename(const wxTreeItemId& item) const
{
    auto element = GetElement(item);
    return element && element->IsEditable() && CQELDoc::GetDoc() != nullptr;
}

int CElementView::PrepareContextMenu(const wxPoint& screenPt)
{
    // From the keyboard there is no point to hit-test: the root menu is shown and the selection is
    // left as it is.
    if (screenPt == wxDefaultPosition)
        return IDR_POPUP_ROOT;
    int flags = 0;
    wxTreeItemId item = m_wndElementTree->HitTest(m_wndElementTree->ScreenToClient(screenPt), flags);
    if (!item.IsOk() || !(flags & wxTREE_HITTEST_ONITEM))
    {
        // A click on empty space clears the selection, so the root menu's commands find no element
        // selected.
        m_wndElementTree->Unselect();
        m_wndElementTree->UnselectAll();
        return IDR_POPUP_ROOT;
    }
    int menuId = IDR_POPUP_ROOT;
    // Element items choose between the ensemble and element menus; roots and result entries keep
    // the root menu.
    if (auto element = GetElement(item))
        menuId = element->GetElementType() == kLoadModelEnsemble ? IDR_POPUP_ENSEMBLE : IDR_POPUP_ELEMENT;
    if (m_wndElementTree->ItemHasChildren(item))
        m_wndElementTree->Expand(item);
    m_wndElementTree->SelectItem(item);
    return menuId;
}

// Each command of the menu is enabled only when some handler on its route
// (this pane, the document, the main frame) claims it and enables it.
wxMenu* CElementView::MakeContextMenu(int menuId)
{
    wxMenu* menu = LoadQELPopupMenu(menuId);
    if (!menu)
        return nullptr;
    // A std::function, because the lambda calls itself for submenus.
    std::function<void(wxMenu*)> update = [&](wxMenu* m) {
        for (wxMenuItem* item : m->GetMenuItems())
        {
            if (item->IsSubMenu())
                update(item->GetSubMenu());
            else if (!item->IsSeparator())
            {
                wxUpdateUIEvent event(item->GetId());
                event.SetEventObject(this);
                // A command counts as claimed only when a handler processed the update event and
                // set its enabled state; otherwise it is disabled.
                const bool claimed = GetEventHandler()->ProcessEvent(event) && event.GetSetEnabled();
                item->Enable(claimed && event.GetEnabled());
            }
        }
    };
    update(menu);
    return menu;
}

void CElementView::ShowContextMenu(const wxPoint& screenPt)
{
    // The menu is deleted here once the popup has closed.
    std::unique_ptr<wxMenu> menu(MakeContextMenu(PrepareContextMenu(screenPt)));
    if (!menu)
        return;
    // wxDefaultPosition is passed through unchanged so that the menu is placed at the default
    // position.
    PopupMenu(menu.get(), screenPt == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(screenPt));
}

void CElementView::OnContextMenu(wxContextMenuEvent& event)
{
    // Context menus from other children, such as the toolbar, go on up the window chain.
    if (event.GetEventObject() != m_wndElementTree)
    {
        event.Skip();
        return;
    }
    ShowContextMenu(event.GetPosition());
}

void CElementView::OnTreeRightDown(wxMouseEvent& event)
{
    // Focus moves to the tree first, so the item PrepareContextMenu selects is the one the
    // keyboard commands act on.
    m_wndElementTree->SetFocus();
    ShowContextMenu(m_wndElementTree->ClientToScreen(event.GetPosition()));
}

void CElementView::OnExpandAll(wxCommandEvent&)
{
    m_wndElementTree->ExpandAll();
}

namespace
{
// The second line of the refusal: what the element is, and that it stays.
wxString WhyNotDeletable(const CElement& element)
{
    wxString what = "a built-in element";
    if (element.GetElementType() == kLoadModel)
        what = "a standard load model of the built-in library";
    else if (element.GetElementType() == kLoadModelEnsemble)
        what = "a standard load-model ensemble of the built-in library";
    // Example: a load model described as M1 gives "\"M1\" is a standard load model of the built-in
    // library, which cannot be changed or deleted."
    return "\"" + ToWx(element.GetDescription()) + "\" is " + what + ", which cannot be changed or deleted.";
}
} // namespace

void CElementView::OnDelete(wxCommandEvent&)
{
    wxTreeItemId item = m_wndElementTree->GetSelection();
    // No delete while a label is being edited, since that edit refers to the selected item.
    if (!item.IsOk() || IsRoot(item) || IsEditingLabel())
        return;
    auto element = GetElement(item);
    if (!element)
        return;
    if (!element->IsEditable())
    {
        QELMessageBox("Item could not be deleted\n" + WhyNotDeletable(*element), wxOK | wxICON_WARNING);
        return;
    }
    CQELDoc* doc = CQELDoc::GetDoc();
    // After a successful delete the pane is rebuilt from the document and every other view is
    // updated.
    if (doc && doc->DeleteElement(element, false))
    {
        Refresh(doc);
        doc->UpdateAllViews();
    }
}

void CElementView::OnRename(wxCommandEvent&)
{
    wxTreeItemId item = m_wndElementTree->GetSelection();
    if (!item.IsOk() || IsEditingLabel() || !CanRename(item))
        return;
    // The tree takes focus before the edit control opens on it.
    m_wndElementTree->SetFocus();
    m_wndElementTree->EditLabel(item);
}

void CElementView::OnUpdateExpandAll(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CElementView::OnUpdateDelete(wxUpdateUIEvent& event)
{
    // Built-in elements also enable Delete; OnDelete then explains why they stay.
    event.Enable(GetElement(m_wndElementTree->GetSelection()) != nullptr && !IsEditingLabel());
}

void CElementView::OnUpdateRename(wxUpdateUIEvent& event)
{
    event.Enable(CanRename(m_wndElementTree->GetSelection()) && !IsEditingLabel());
}

// The Add commands are the document's: they go to it first, then up the
// window chain to the main frame.
void CElementView::OnDocumentCommand(wxCommandEvent& event)
{
    CQELDoc* doc = CQELDoc::GetDoc();
    // When no document is open or the document does not handle the command, Skip lets it travel up
    // to the main frame.
    if (!doc || !doc->ProcessEvent(event))
        event.Skip();
}

void CElementView::OnUpdateDocumentCommand(wxUpdateUIEvent& event)
{
    CQELDoc* doc = CQELDoc::GetDoc();
    if (!doc || !doc->ProcessEvent(event))
        event.Skip();
}

void CElementView::OnBeginLabelEdit(wxTreeEvent& event)
{
    // Vetoing here keeps roots, result entries and built-in elements from ever opening an edit
    // control.
    if (!CanRename(event.GetItem()))
        event.Veto();
}

void CElementView::OnEndLabelEdit(wxTreeEvent& event)
{
    auto element = GetElement(event.GetItem());
    const wxString text = event.GetLabel();
    // A vetoed edit keeps the old label; an empty name is refused without a message.
    if (event.IsEditCancelled() || !element || !element->IsEditable() || text.empty())
    {
        event.Veto();
        return;
    }
    // A non-empty string from DescriptionRefusal is the reason the name is refused.
    if (const wxString refusal = DescriptionRefusal(text); !refusal.empty())
    {
        event.Veto();
        QELMessageBox(refusal, wxOK | wxICON_EXCLAMATION);
        return;
    }
    const CString description(text.ToStdWstring());
    // An unchanged name leaves the document unmodified.
    if (description == element->GetDescription())
        return;
    element->SetDescription(description);
    // Updates every item of the element, including the second item of a load model inside an
    // ensemble.
    RelabelItemsOf(*element);
    if (CQELDoc* doc = CQELDoc::GetDoc())
        doc->Modify(true);
}

// A load model can show twice: in the list and in an ensemble.
void CElementView::RelabelItemsOf(const CElement& element)
{
    const wxString text = ToWx(element.GetDescription());
    // A linear scan, since the map is keyed by item, not by element.
    for (const auto& [item, shown] : m_mapItemElement)
        if (shown.get() == &element)
            m_wndElementTree->SetItemText(item, text);
}

void CElementView::OnTreeKeyDown(wxTreeEvent& event)
{
    const wxKeyEvent& key = event.GetKeyEvent();
    wxCommandEvent command(wxEVT_MENU);
    // Only unmodified F2 and Delete and Ctrl+E are taken; every other key is skipped so the tree
    // keeps its own navigation.
    if (key.GetKeyCode() == WXK_F2 && key.GetModifiers() == wxMOD_NONE)
        command.SetId(ID_RENAME);
    else if (key.GetKeyCode() == WXK_DELETE && key.GetModifiers() == wxMOD_NONE)
        command.SetId(ID_DELETE);
    else if (key.GetKeyCode() == 'E' && key.GetModifiers() == wxMOD_CONTROL)
        command.SetId(ID_EXPAND_ALL);
    else
    {
        event.Skip();
        return;
    }
    command.SetEventObject(this);
    // Sent through this pane's own handlers, so the keys reach the same OnRename, OnDelete and
    // OnExpandAll as the menus.
    ProcessWindowEvent(command);
}

bool CElementView::OpenResult(long data)
{
    CQELDoc* doc = CQELDoc::GetDoc();
    // Only data 0 to 3 opens a result view: data 2, for example, sends ID_VIEW_BRIDGERANGERESULTS
    // to the document.
    if (!doc || data < 0 || data >= static_cast<long>(kResultCommands.size()))
        return false;
    wxCommandEvent command(wxEVT_MENU, kResultCommands[data]);
    command.SetEventObject(this);
    return doc->ProcessEvent(command);
}

bool CElementView::OpenElement(const wxTreeItemId& item)
{
    auto element = GetElement(item);
    CQELDoc* doc = CQELDoc::GetDoc();
    if (!element || !doc)
        return false;
    // An editor is modal: the tree may be rebuilt while it is open (a document
    // window activated), and then the item is gone.
    const unsigned generation = m_nGeneration;
    // Held outside the switch so that the ensemble's children can be rebuilt after its editor
    // closes.
    std::shared_ptr<CLoadModelEnsemble> ensemble;
    switch (element->GetElementType())
    {
    case kBridge:
        if (auto bridge = std::dynamic_pointer_cast<CBridge>(element))
            doc->EditBridge(bridge, false);
        break;
    case kBridgeSet:
        if (auto bridgeSet = std::dynamic_pointer_cast<CBridgeSet>(element))
            doc->EditBridgeSet(bridgeSet, false);
        break;
    case kLoadModel:
        if (auto model = std::dynamic_pointer_cast<CLoadModel>(element))
            doc->EditLoadModel(model, false);
        break;
    case kLoadModelEnsemble:
        if ((ensemble = std::dynamic_pointer_cast<CLoadModelEnsemble>(element)))
            doc->EditLoadModelEnsemble(ensemble, false);
        break;
    case kReferenceCollection:
        if (auto collection = std::dynamic_pointer_cast<CReferenceCollection>(element))
            doc->EditRefCollection(collection, false);
        break;
    // Still returns true, so activating a reference set neither expands nor collapses it.
    case kReferenceSet: // no editor: the item is only selected
        break;
    }
    // The tree was rebuilt while the editor was open: the item no longer exists and must not be
    // touched.
    if (generation != m_nGeneration)
        return true;
    if (ensemble)
    {
        // The editor may have changed the ensemble's load models, so its children are replaced.
        DeleteChildren(item);
        AddLoadModels(*ensemble, item);
    }
    // The editor may have renamed the element, and the rename shows on every item of it.
    RelabelItemsOf(*element);
    m_wndElementTree->SelectItem(item);
    return true;
}

bool CElementView::OpenItem(const wxTreeItemId& item)
{
    // Roots open nothing and return false, so activating one lets the tree expand or collapse it.
    if (!item.IsOk() || IsRoot(item))
        return false;
    if (m_wndElementTree->GetItemParent(item) == m_hAnalysisResults)
        return OpenResult(GetItemData(item));
    return OpenElement(item);
}

void CElementView::OnItemActivated(wxTreeEvent& event)
{
    // Skipping lets the tree's default handling run when nothing was opened.
    if (!OpenItem(event.GetItem()))
        event.Skip();
}

void CElementView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    wxRect rect = m_wndElementTree->GetRect();
    // Growing by one pixel places the frame in the margin the sizer leaves around the tree.
    rect.Inflate(1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void CElementView::OnSetFocus(wxFocusEvent& event)
{
    // Focus given to the panel is passed on to the tree, so keys reach the tree at once.
    event.Skip();
    if (m_wndElementTree)
        m_wndElementTree->SetFocus();
}
