/*
 * Edits a reference collection in a dialog whose controls the constructor lays out. The three
 * setters come first: SetCollection copies the collection's description and step fields into
 * members, and the two vectors give the lines of the two check lists. OnInitDialog fills the
 * lists, ticking the members the collection already has, widens them to fit their lines, and loads
 * the fields into the controls. Ticking or unticking a line adds the set or ensemble to the
 * collection at once. The description and step settings are written back only when OK passes its
 * checks.
 */
#include "ui/RefCollectionDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/display.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "platform/DataExchange.h"
#include "res/DialogIds.h"
#include "ui/ElementHeadingExchange.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CRefCollectionDlg, CStepSettingsDlg);

namespace
{
// Widens a control by nExtra pixels and the dialog with it: what lies right
// of the control moves over, what spans its right edge (group boxes, fields)
// grows, and the buttons keep their place at the dialog's right.
void WidenControl(wxWindow* pDlg, wxWindow* pCtrl, int nExtra)
{
    // A button always moves. A child lying wholly right of the control's right edge moves. A child
    // reaching that edge or past it grows, which takes in the control itself and a group box
    // around it. Other children stay where they are. For example, with nExtra 40, a list right of
    // the widened one moves 40 to the right, the group box around both grows by 40, and the labels
    // on the left stay put.
    const int right = pCtrl->GetRect().GetRight();
    for (wxWindow* pChild : pDlg->GetChildren())
    {
        wxRect rect = pChild->GetRect();
        if (dynamic_cast<wxButton*>(pChild) || rect.GetLeft() > right)
            rect.x += nExtra;
        else if (pChild == pCtrl || rect.GetRight() >= right)
            rect.width += nExtra;
        else
            continue;
        pChild->SetSize(rect);
    }
    // The client area grows by the same amount, so what moved still fits.
    pDlg->SetClientSize(pDlg->GetClientSize() + wxSize(nExtra, 0));
}

// How much wider a list must be to show its longest line whole.
int MissingWidth(const wxCheckListBox* pList)
{
    // The best width is what the longest line needs. The result is clamped at 0, so a list that is
    // already wide enough gives 0.
    return std::max(0, pList->GetBestSize().GetWidth() - pList->GetSize().GetWidth());
}
} // namespace

CRefCollectionDlg::CRefCollectionDlg(wxWindow* pParent)
    : CStepSettingsDlg(pParent, IDD_REFCOLLECTION, "Make Reference Collection", wxSize(247, 242), 0.0)
{
    AddStatic(wxID_ANY, "Description:", 7, 10, 45, 8);
    m_editDescription = AddEdit(IDC_DESCRIPTION, 52, 7, 125, 14);
    AddStatic(wxID_ANY, "ID", 185, 10, 10, 8);
    // The ID can be seen but not edited. DoDataExchange only shows it.
    AddEdit(IDC_ID, 198, 7, 42, 14)->Disable();
    AddGroup("System Configuration", 7, 26, 233, 134);
    AddStatic(wxID_ANY, "Select bridge set:", 14, 38, 100, 8);
    m_listBridgeSet = AddCheckList(IDC_LIST_BRIDGESETS, 14, 49, 107, 104);
    AddStatic(wxID_ANY, "Select loadmodel ensemble:", 126, 38, 107, 8);
    m_listEnsemble = AddCheckList(IDC_LIST_ENSEMBLES, 126, 49, 107, 104);
    AddStepGroup(7, 165, 233);
    AddOkCancel(136, 222);

    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeDescription(); }, IDC_DESCRIPTION);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeBridgeSets(); }, IDC_LIST_BRIDGESETS);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeEnsembles(); }, IDC_LIST_ENSEMBLES);
    // GetInt gives the line whose check mark changed.
    Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) { OnChkChangeBridgeSets(e.GetInt()); },
         IDC_LIST_BRIDGESETS);
    Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) { OnChkChangeEnsembles(e.GetInt()); },
         IDC_LIST_ENSEMBLES);
}

void CRefCollectionDlg::SetCollection(std::shared_ptr<CReferenceCollection> pCollection)
{
    // The collection is dereferenced at once, so this needs a non-null collection.
    m_pCollection = std::move(pCollection);
    m_nID = m_pCollection->GetID();
    m_strDescription = m_pCollection->GetDescription();
    m_bUseStepDistance = m_pCollection->GetUseStepDistance();
    m_dStepDistance = m_pCollection->GetStepDistance();
    m_nNoSteps = m_pCollection->GetNoSteps();
}

void CRefCollectionDlg::SetBridgeSets(std::vector<std::shared_ptr<CBridgeSet>> vBridgeSet)
{
    m_vBridgeSet = std::move(vBridgeSet);
}

void CRefCollectionDlg::SetEnsembles(std::vector<std::shared_ptr<CLoadModelEnsemble>> vEnsemble)
{
    m_vLoadModelEnsemble = std::move(vEnsemble);
}

void CRefCollectionDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeStepSettings(dx);
    ExchangeDescriptionAndID(dx, m_strDescription, m_nID);
}

bool CRefCollectionDlg::OnInitDialog()
{
    FillBridgeSetList();
    FillEnsembleList();
    FitListsToLines();
    ShowStepMethod();
    // Moves the member values into the controls, after the lists are filled and widened.
    UpdateData(false);
    return true;
}

void CRefCollectionDlg::FillBridgeSetList()
{
    // Line i of the list is m_vBridgeSet[i]. The check handlers rely on this to find the set a
    // line stands for.
    for (unsigned i = 0; i < m_vBridgeSet.size(); ++i)
    {
        m_listBridgeSet->Append(ElementListText(*m_vBridgeSet[i]));
        if (m_pCollection && m_pCollection->HasBridgeSet(m_vBridgeSet[i]))
            m_listBridgeSet->Check(i);
    }
}

void CRefCollectionDlg::FillEnsembleList()
{
    for (unsigned i = 0; i < m_vLoadModelEnsemble.size(); ++i)
    {
        m_listEnsemble->Append(ElementListText(*m_vLoadModelEnsemble[i]));
        if (m_pCollection && m_pCollection->HasLoadModelEnsemble(m_vLoadModelEnsemble[i]))
            m_listEnsemble->Check(i);
    }
}

// Descriptions are the user's: the lists grow until their lines show whole,
// as far as the screen allows.
void CRefCollectionDlg::FitListsToLines()
{
    // The widening of each list is capped so the dialog stays no wider than the screen's client
    // area. For example, a list that lacks 80 pixels, on a screen 1920 wide, with a dialog 1880
    // wide, widens by 40. The second list is measured against the dialog as the first widening
    // left it. If the dialog is already as wide as the screen, the cap is 0 or less and nothing
    // changes.
    const int screen = wxDisplay(this).GetClientArea().GetWidth();
    for (wxCheckListBox* pList : {m_listBridgeSet, m_listEnsemble})
    {
        const int extra = std::min(MissingWidth(pList), screen - GetSize().GetWidth());
        if (extra > 0)
            WidenControl(this, pList, extra);
    }
}

void CRefCollectionDlg::OnEnChangeDescription()
{
    UpdateDataWhileTyping();
}

void CRefCollectionDlg::OnLbnSelchangeBridgeSets()
{
    // GetSelection gives wxNOT_FOUND when no line is selected.
    m_nSelBridgeSet = m_listBridgeSet->GetSelection();
}

void CRefCollectionDlg::OnLbnSelchangeEnsembles()
{
    m_nSelEnsemble = m_listEnsemble->GetSelection();
}

void CRefCollectionDlg::OnChkChangeBridgeSets(int nLine)
{
    // Clicking a check box also counts as selecting its line.
    OnLbnSelchangeBridgeSets();
    // With no collection, or a line outside the vector, the tick changes only the list.
    if (!m_pCollection || !IsElementIndex(nLine, m_vBridgeSet.size()))
        return;
    const auto& pSet = m_vBridgeSet[static_cast<unsigned>(nLine)];
    // The check state is read after the change, so the new state decides whether the set is added
    // or removed.
    if (m_listBridgeSet->IsChecked(static_cast<unsigned>(nLine)))
        m_pCollection->AddBridgeSet(pSet);
    else
        m_pCollection->RemoveBridgeSet(pSet);
}

void CRefCollectionDlg::OnChkChangeEnsembles(int nLine)
{
    OnLbnSelchangeEnsembles();
    if (!m_pCollection || !IsElementIndex(nLine, m_vLoadModelEnsemble.size()))
        return;
    const auto& pEnsemble = m_vLoadModelEnsemble[static_cast<unsigned>(nLine)];
    if (m_listEnsemble->IsChecked(static_cast<unsigned>(nLine)))
        m_pCollection->AddLoadModelEnsemble(pEnsemble);
    else
        m_pCollection->RemoveLoadModelEnsemble(pEnsemble);
}

void CRefCollectionDlg::OnOK()
{
    // If the fields cannot be read or the step settings fail their check, the dialog stays open
    // and nothing is stored.
    if (!UpdateData(true) || !CheckStepSettings())
        return;
    // The ticks are already in the collection, so only these four fields are stored here.
    if (m_pCollection)
    {
        m_pCollection->SetDescription(m_strDescription);
        m_pCollection->SetUseStepDistance(m_bUseStepDistance);
        m_pCollection->SetStepDistance(m_dStepDistance);
        m_pCollection->SetNoSteps(m_nNoSteps);
    }
    EndDialog(wxID_OK);
}
