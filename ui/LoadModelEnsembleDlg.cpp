/*
 * Lets the user edit a load-model ensemble by moving lines between two sorted list boxes, each
 * line naming a model as "id - description". OnInitDialog fills the lists from m_vLoadModel and
 * the ensemble, and builds m_vAllLoadModels so that FindLoadModel can turn any line back into a
 * model. Dragging is set up only when an ensemble is given and is editable. A drag takes its line
 * out of the source list as soon as it starts; the drop puts the line into the target list, and an
 * abort puts it back. OK reads the included list back into the ensemble through FindLoadModel.
 */
#include "ui/LoadModelEnsembleDlg.h"

#include <algorithm>
#include <functional>

#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include "platform/DataExchange.h"
#include "res/DialogIds.h"
#include "ui/ElementHeadingExchange.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CLoadModelEnsembleDlg, CDdxDialog);

namespace
{
const char* const kTrace = "dragdrop";

// Both lists can be drag sources as well as drop targets, so a line can move either way.
const DragDropWnd kDragTable[] = {
    {IDC_LIST_AVAILABLE, kDragSource | kDropTarget},
    {IDC_LIST_INCLUDED, kDragSource | kDropTarget},
    {0, 0},
};

// Gives empty text when there is no info or nothing is being carried; otherwise gives the string
// that OnDragEnter stored as the drag's data.
wxString DraggedText(const DragDropInfo* pInfo)
{
    return pInfo && pInfo->data ? *static_cast<const wxString*>(pInfo->data->OnGetData()) : wxString();
}

// Adds the line in its sorted place and selects it.
void AddLine(wxListBox* pList, const wxString& strLine)
{
    pList->SetSelection(pList->Append(strLine));
}

// Removes only a line that matches exactly, and does nothing when no line matches.
void DeleteLine(wxListBox* pList, const wxString& strLine)
{
    const int nLine = FindLineExact(pList, strLine);
    if (nLine != wxNOT_FOUND)
        pList->Delete(static_cast<unsigned>(nLine));
}
} // namespace

CLoadModelEnsembleDlg::CLoadModelEnsembleDlg(wxWindow* pParent)
    : CDdxDialog(pParent, IDD_LOADMODELENSEMBLE, "Load Model Ensemble Definition", wxSize(321, 253))
{
    AddStatic(wxID_ANY, "Description:", 7, 10, 45, 8);
    m_editDescription = AddEdit(IDC_DESCRIPTION, 52, 7, 170, 14);
    AddStatic(wxID_ANY, "ID", 232, 10, 10, 8);
    AddEdit(IDC_ID, 245, 7, 45, 14)->Disable();
    AddStatic(wxID_ANY,
              "To add load models to an ensemble, using the mouse, drag from the \"Available load models\" box "
              "into the \"Included load models\" box. To remove load models from the ensemble, drag and drop in "
              "the opposite direction. Double click to view the load model.",
              7, 27, 307, 26);
    AddStatic(wxID_ANY, "Available load models:", 7, 56, 144, 8);
    m_listAvailable = AddList(IDC_LIST_AVAILABLE, 7, 67, 144, 146, wxLB_SORT);
    AddStatic(wxID_ANY, "Included load models:", 170, 56, 144, 8);
    m_listIncluded = AddList(IDC_LIST_INCLUDED, 170, 67, 144, 146, wxLB_SORT);
    AddOkCancel(210, 232);

    Bind(WM_DD_DRAGENTER, [this](CDragDropEvent& e) { e.SetResult(OnDragEnter(e.GetWParam(), e.GetInfo())); });
    Bind(WM_DD_DRAGDROP, [this](CDragDropEvent& e) { e.SetResult(OnDragDrop(e.GetWParam(), e.GetInfo())); });
    Bind(WM_DD_DRAGABORT, [this](CDragDropEvent& e) { e.SetResult(OnDragAbort(e.GetWParam(), e.GetInfo())); });
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnLbnDblclkAvailable(); }, IDC_LIST_AVAILABLE);
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnLbnDblclkIncluded(); }, IDC_LIST_INCLUDED);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeDescription(); }, IDC_DESCRIPTION);
}

void CLoadModelEnsembleDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeDescriptionAndID(dx, m_strDescription, m_nID);
}

bool CLoadModelEnsembleDlg::OnInitDialog()
{
    FillAvailableList();
    FillIncludedList();
    SelectFirstLine(m_listAvailable);
    SelectFirstLine(m_listIncluded);

    // A library ensemble can hold models that are not in the document's list.
    m_vAllLoadModels = m_vLoadModel;
    if (m_pEnsemble)
    {
        for (unsigned i = 0; i < m_pEnsemble->GetNoLoadModels(); ++i)
            m_vAllLoadModels.push_back(m_pEnsemble->GetLoadModel(i));
    }
    // The sort is by pointer, so std::unique then drops repeats of the same object. For example, a
    // document list A, B plus an ensemble B, C leaves A, B and C once each.
    const auto byIdentity = [](const auto& a, const auto& b) { return std::less<>()(a.get(), b.get()); };
    std::sort(m_vAllLoadModels.begin(), m_vAllLoadModels.end(), byIdentity);
    m_vAllLoadModels.erase(std::unique(m_vAllLoadModels.begin(), m_vAllLoadModels.end()), m_vAllLoadModels.end());

    // A library ensemble is looked into, never changed: its lists stay usable
    // for selecting and opening a model, but nothing can be dragged.
    m_bEditable = m_pEnsemble && m_pEnsemble->IsEditable();
    if (m_bEditable)
        m_ddMgr.Install(this, kDragTable);
    m_editDescription->Enable(m_bEditable);
    UpdateData(false);
    return true;
}

void CLoadModelEnsembleDlg::FillAvailableList()
{
    for (const auto& pModel : m_vLoadModel)
        m_listAvailable->Append(ElementListText(*pModel));
}

void CLoadModelEnsembleDlg::FillIncludedList()
{
    if (!m_pEnsemble)
        return;
    for (unsigned i = 0; i < m_pEnsemble->GetNoLoadModels(); ++i)
        m_listIncluded->Append(ElementListText(*m_pEnsemble->GetLoadModel(i)));
}

std::shared_ptr<CLoadModel> CLoadModelEnsembleDlg::FindLoadModel(const wxString& strLine) const
{
    // Splits at the first " - ", so a description that itself contains " - " stays whole. For
    // example, "12 - Lane - 1" gives id 12 and the description "Lane - 1".
    const int nSep = strLine.Find(" - ");
    if (nSep == wxNOT_FOUND)
        return nullptr;
    const CString description = FromWx(strLine.Mid(static_cast<size_t>(nSep) + 3));
    // If the id text does not parse, id is empty and only the second loop, which matches by
    // description alone, can find a model.
    const std::optional<std::int32_t> id = ParseDialogInt(strLine.Left(static_cast<size_t>(nSep)));

    // Models may share a description; the id of the line tells them apart.
    for (const auto& pModel : m_vAllLoadModels)
    {
        if (id && static_cast<std::int32_t>(pModel->GetID()) == *id && pModel->GetDescription() == description)
            return pModel;
    }
    for (const auto& pModel : m_vAllLoadModels)
    {
        if (pModel->GetDescription() == description)
            return pModel;
    }
    return nullptr;
}

long CLoadModelEnsembleDlg::OnDragEnter(unsigned wParam, DragDropInfo* pInfo)
{
    wxLogTrace(kTrace, "CLoadModelEnsembleDlg::OnDragEnter, wp=%d", static_cast<int>(wParam));
    auto* pList = dynamic_cast<wxListBox*>(FindWindow(static_cast<wxWindowID>(wParam)));
    // m_bEditable is checked here as well, so a read-only ensemble never starts a drag.
    if (!pList || !pInfo || !m_bEditable)
        return 0;
    // The line under the pointer is the one dragged, not the selected line. Returning 0 means no
    // drag begins.
    const int nLine = pList->HitTest(pInfo->pt);
    if (nLine == wxNOT_FOUND)
        return 0;
    const wxString strLine = pList->GetString(static_cast<unsigned>(nLine));
    pInfo->data = std::make_unique<CDragDropText>(strLine);
    // The line leaves its source list at once; OnDragDrop or OnDragAbort has to put it somewhere
    // again, or it is lost.
    DeleteLine(pList, strLine);
    return 1;
}

long CLoadModelEnsembleDlg::OnDragDrop(unsigned wParam, DragDropInfo* pInfo)
{
    wxLogTrace(kTrace, "CLoadModelEnsembleDlg::OnDragDrop");
    auto* pList = dynamic_cast<wxListBox*>(FindWindow(static_cast<wxWindowID>(wParam)));
    if (!pList || !pInfo || !pInfo->data)
        return 0;
    // A list never holds the same line twice.
    const wxString strLine = DraggedText(pInfo);
    // Deleting first keeps a single copy when the line is dropped onto a list that already shows
    // it, such as its own.
    DeleteLine(pList, strLine);
    AddLine(pList, strLine);
    return 0;
}

long CLoadModelEnsembleDlg::OnDragAbort(unsigned wParam, DragDropInfo* pInfo)
{
    wxLogTrace(kTrace, "CLoadModelEnsembleDlg::OnDragAbort");
    auto* pList = dynamic_cast<wxListBox*>(FindWindow(static_cast<wxWindowID>(wParam)));
    if (!pList || !pInfo || !pInfo->data)
        return 0;
    // The line goes back into the list named by wParam, so the dragged line is not lost.
    AddLine(pList, DraggedText(pInfo));
    return 0;
}

void CLoadModelEnsembleDlg::OnLbnDblclkAvailable()
{
    EditLine(m_listAvailable);
}

void CLoadModelEnsembleDlg::OnLbnDblclkIncluded()
{
    EditLine(m_listIncluded);
}

void CLoadModelEnsembleDlg::EditLine(wxListBox* pList)
{
    const int nLine = pList->GetSelection();
    if (nLine == wxNOT_FOUND)
        return;
    const wxString strLine = pList->GetString(static_cast<unsigned>(nLine));
    const std::shared_ptr<CLoadModel> pModel = FindLoadModel(strLine);
    if (!pModel || !m_fnEditLoadModel)
        return;
    // The editor may change the model's id or description, and so the text of its line.
    m_fnEditLoadModel(pModel);
    // A renamed model keeps its place in the ensemble only if its line follows.
    RenameLine(strLine, ElementListText(*pModel));
}

void CLoadModelEnsembleDlg::RenameLine(const wxString& strOld, const wxString& strNew)
{
    if (strOld == strNew)
        return;
    for (wxListBox* pList : {m_listAvailable, m_listIncluded})
    {
        const int nLine = FindLineExact(pList, strOld);
        if (nLine == wxNOT_FOUND)
            continue;
        // The selection is noted first because Append puts the new text in its sorted place, which
        // may not be the old one.
        const bool bSelected = pList->IsSelected(nLine);
        pList->Delete(static_cast<unsigned>(nLine));
        const int nNew = pList->Append(strNew);
        if (bSelected)
            pList->SetSelection(nNew);
    }
}

void CLoadModelEnsembleDlg::OnEnChangeDescription()
{
    UpdateDataWhileTyping();
}

void CLoadModelEnsembleDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // A library ensemble is only looked at: its lines cannot have moved.
    if (m_bEditable && m_pEnsemble)
    {
        // Lines for which FindLoadModel finds no model are left out of the rebuilt ensemble. Lines
        // that map to the same model add it once per line.
        m_pEnsemble->Clear();
        for (unsigned i = 0; i < m_listIncluded->GetCount(); ++i)
        {
            if (const auto pModel = FindLoadModel(m_listIncluded->GetString(i)))
                m_pEnsemble->AddLoadModel(pModel);
        }
    }
    EndDialog(wxID_OK);
}
