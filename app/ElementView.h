#pragma once
#include <functional>
#include <map>
#include <memory>

#include <wx/panel.h>
#include <wx/treectrl.h>

class CElement;
class CLoadModelEnsemble;
class CQELDoc;
class wxMenu;
class wxToolBar;

// The tree control of the "Elements" pane.
class CViewTree : public wxTreeCtrl
{
public:
    CViewTree(wxWindow* parent, wxWindowID id);
};

// The "Elements" pane: the document's model as a tree of seven roots, the
// document's elements under them and four entries that open the latest
// results. It owns no model data; it keeps shared pointers to the elements
// it shows until it is next rebuilt.
class CElementView : public wxPanel
{
public:
    CElementView();
    explicit CElementView(wxWindow* parent, wxWindowID id = 133);
    bool Create(wxWindow* parent, wxWindowID id = 133);

    using wxPanel::Refresh;
    // Rebuilds the tree from the document; a null document changes nothing.
    void Refresh(CQELDoc* pDoc);
    // Back to the seven empty roots of a pane that no document has filled.
    void Clear();
    // Clears the tree when it shows that document, which is closing: the pane
    // never lists elements that no open document holds.
    void ForgetDocument(const CQELDoc& doc);

    // The element an item shows, or none.
    std::shared_ptr<CElement> GetElement(const wxTreeItemId& item) const;

    CViewTree* GetTree() const { return m_wndElementTree; }
    wxToolBar* GetToolBar() const { return m_wndElementToolBar; }
    wxTreeItemId GetAnalysisResultsRoot() const { return m_hAnalysisResults; }
    wxTreeItemId GetBridgesRoot() const { return m_hBridges; }
    wxTreeItemId GetBridgeSetsRoot() const { return m_hBridgeSets; }
    wxTreeItemId GetLoadModelsRoot() const { return m_hLoadModels; }
    wxTreeItemId GetLoadModelEnsemblesRoot() const { return m_hLoadModelEnsembles; }
    wxTreeItemId GetRefSetsRoot() const { return m_hRefSets; }
    wxTreeItemId GetRefCollectionsRoot() const { return m_hRefCollections; }

    // The context menu for a right-click at a screen point (wxDefaultPosition
    // for the keyboard): selects and expands the hit item and returns the id
    // of the menu to show (227, 228 or 229).
    int PrepareContextMenu(const wxPoint& screenPt);
    // Builds a context menu with each command's state as the pane and the
    // document's command route report it.
    wxMenu* MakeContextMenu(int menuId);

    // Opens what the item stands for: a result entry runs the document's View
    // command, an element its editor. Returns false when the item opens
    // nothing, so the tree may expand or collapse it.
    bool OpenItem(const wxTreeItemId& item);

    void OnExpandAll(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);

private:
    struct ItemIdLess
    {
        bool operator()(const wxTreeItemId& a, const wxTreeItemId& b) const
        {
            return std::less<void*>()(a.GetID(), b.GetID());
        }
    };

    void CreateRoots();
    void ClearTree();
    void FillTree(CQELDoc& doc);
    void AddAnalysisResults();
    template <class TList>
    void AddElements(int image, const TList& list, const wxTreeItemId& parent);
    template <class TList>
    void FillLoadModelEnsembles(const TList& list);
    void AddLoadModels(const CLoadModelEnsemble& ensemble, const wxTreeItemId& parent);
    wxTreeItemId AddTreeItem(const std::shared_ptr<CElement>& element, const wxString& text, int image,
                             long data, const wxTreeItemId& parent);
    void DeleteChildren(const wxTreeItemId& item);
    void RelabelItemsOf(const CElement& element);
    bool IsRoot(const wxTreeItemId& item) const;
    long GetItemData(const wxTreeItemId& item) const;
    bool CanRename(const wxTreeItemId& item) const;
    bool IsEditingLabel() const;
    bool OpenResult(long data);
    bool OpenElement(const wxTreeItemId& item);

    void OnContextMenu(wxContextMenuEvent& event);
    void OnTreeRightDown(wxMouseEvent& event);
    void ShowContextMenu(const wxPoint& screenPt);
    void OnPaint(wxPaintEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnTreeKeyDown(wxTreeEvent& event);
    void OnDocumentCommand(wxCommandEvent& event);
    void OnUpdateDocumentCommand(wxUpdateUIEvent& event);
    void OnUpdateExpandAll(wxUpdateUIEvent& event);
    void OnUpdateDelete(wxUpdateUIEvent& event);
    void OnUpdateRename(wxUpdateUIEvent& event);

    CViewTree* m_wndElementTree = nullptr;
    wxToolBar* m_wndElementToolBar = nullptr;
    wxTreeItemId m_hAnalysisResults;
    wxTreeItemId m_hBridges;
    wxTreeItemId m_hBridgeSets;
    wxTreeItemId m_hLoadModels;
    wxTreeItemId m_hLoadModelEnsembles;
    wxTreeItemId m_hRefSets;
    wxTreeItemId m_hRefCollections;
    std::map<wxTreeItemId, std::shared_ptr<CElement>, ItemIdLess> m_mapItemElement;
    // Counts rebuilds, so that a handler can tell its item was deleted meanwhile.
    unsigned m_nGeneration = 0;
    // The document the tree was last built from, compared only, never used.
    const CQELDoc* m_pShownDoc = nullptr;

    wxDECLARE_EVENT_TABLE();
};
