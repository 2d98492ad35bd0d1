// The Configuration menu's Add commands and the Edit functions of the
// document: each runs an element's editor and keeps the result only on OK.
// Delete removes an element that no other element holds.
#include "app/QELDoc.h"

#include <algorithm>
#include <cstdint>

#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "app/DialogRunner.h"
#include "app/ElementIds.h"
#include "platform/MessageBox.h"
#include "ui/BridgeDlg.h"
#include "ui/BridgeSetDlg.h"
#include "ui/ElementListText.h"
#include "ui/LoadModelEnsembleDlg.h"
#include "ui/PropSheetLM.h"
#include "ui/RefCollectionDlg.h"

namespace
{
// The ensemble editor shows pEnsemble among the document's load models; its
// double click edits a load model through the document, so the change shows
// wherever the model is held.
void PrepareEnsembleDialog(CLoadModelEnsembleDlg& dlg, CQELDoc& doc,
                           const std::shared_ptr<CLoadModelEnsemble>& pEnsemble)
{
    dlg.m_strDescription = pEnsemble->GetDescription();
    dlg.m_nID = pEnsemble->GetID();
    dlg.m_pEnsemble = pEnsemble;
    dlg.m_vLoadModel = doc.m_vLoadModel;
    dlg.m_fnEditLoadModel = [&doc](const std::shared_ptr<CLoadModel>& pModel) {
        doc.EditLoadModel(pModel, false);
    };
}

template <class T>
bool Holds(const std::vector<std::shared_ptr<T>>& list, const CElement* pElement)
{
    return std::any_of(list.begin(), list.end(), [pElement](const auto& p) { return p.get() == pElement; });
}

bool HoldsLoadModel(const CLoadModelEnsemble& ensemble, const CElement* pElement)
{
    for (unsigned i = 0; i < ensemble.GetNoLoadModels(); ++i)
        if (ensemble.GetLoadModel(i).get() == pElement)
            return true;
    return false;
}

template <class T>
bool RemoveFrom(std::vector<std::shared_ptr<T>>& list, const CElement* pElement)
{
    const auto it = std::find_if(list.begin(), list.end(), [pElement](const auto& p) { return p.get() == pElement; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

wxString Named(const char* kind, const CElement& element)
{
    return wxString::Format("%s \"%s\"", kind, ToWx(element.GetDescription()));
}

// The id of a new element of the list, or false, after telling the user,
// when every id is in use.
template <class T>
bool NewId(std::uint32_t nCounter, const std::vector<std::shared_ptr<T>>& list, const char* szKind, std::uint32_t& id)
{
    id = NextElementId(nCounter, list);
    if (id == 0)
        QELMessageBox(wxString::Format("Every id is in use: no %s can be added.", szKind));
    return id != 0;
}

// A document's sets hold at most CBridgeSet::kMaxDocumentBridges bridges:
// more could not be saved and read back, so the editor's set is refused
// here, where the user made it, and not first at the save.
bool FitsInDocument(const std::vector<std::shared_ptr<CBridgeSet>>& sets, const CBridgeSet& set,
                    const CBridgeSet* pReplaced, const char* szRefused)
{
    std::uint64_t nBridges = set.GetNoBridges();
    for (const auto& p : sets)
        if (p.get() != pReplaced)
            nBridges += p->GetNoBridges();
    if (nBridges <= CBridgeSet::kMaxDocumentBridges)
        return true;
    QELMessageBox(wxString::Format("%s: the document's bridge sets would hold %llu bridges in all, more than %u, "
                                   "the most a document may hold.",
                                   szRefused, static_cast<unsigned long long>(nBridges),
                                   unsigned(CBridgeSet::kMaxDocumentBridges)));
    return false;
}

void PrepareCollectionDialog(CRefCollectionDlg& dlg, const CQELDoc& doc,
                             const std::shared_ptr<CReferenceCollection>& pCollection)
{
    dlg.SetCollection(pCollection);
    dlg.SetBridgeSets(doc.m_vBridgeSet);
    dlg.SetEnsembles(doc.m_vLoadModelEnsemble);
}
} // namespace

void CQELDoc::CommandChangedDocument(bool refreshTree)
{
    if (refreshTree)
        UpdateElementTree();
    Modify(true);
}

void CQELDoc::OnConfigAddBridge()
{
    std::uint32_t id = 0;
    if (!NewId(m_nBridges, m_vBridge, "bridge", id))
        return;
    auto pBridge = std::make_shared<CBridge>(id, CString("20 m single span"), kOneSpan, 20.0);
    CBridgeDlg dlg;
    dlg.SetBridge(pBridge);
    if (RunModal(dlg) != wxID_OK)
        return;
    *pBridge = dlg.GetBridge();
    m_vBridge.push_back(pBridge);
    CountElementId(m_nBridges, id);
    CommandChangedDocument();
}

void CQELDoc::OnConfigAddBridgeSet()
{
    std::uint32_t id = 0;
    if (!NewId(m_nBridgeSets, m_vBridgeSet, "bridge set", id))
        return;
    auto pBridgeSet = std::make_shared<CBridgeSet>(id, CString("1-50m 2-span Bridges"),
                                                   1.0, 50.0, 1.0, kTwoSpan);
    CBridgeSetDlg dlg;
    dlg.SetBridgeSet(pBridgeSet);
    if (RunModal(dlg) != wxID_OK)
        return;
    *pBridgeSet = dlg.GetBridgeSet();
    if (!FitsInDocument(m_vBridgeSet, *pBridgeSet, nullptr, "The bridge set was not added"))
        return;
    m_vBridgeSet.push_back(pBridgeSet);
    CountElementId(m_nBridgeSets, id);
    CommandChangedDocument();
}

void CQELDoc::OnConfigAddLoadModel()
{
    std::uint32_t id = 0;
    if (!NewId(m_nLoadModels, m_vLoadModel, "load model", id))
        return;
    CPropSheetLM sheet;
    auto pLoadModel = std::make_shared<CLoadModel>(id, CString("Load model"));
    sheet.SetLoadModel(pLoadModel);
    // The pages edit the new model in place: after Cancel it is simply dropped.
    if (RunModal(sheet) != wxID_OK)
        return;
    // The pages change loads without clearing the model's ready flag, and a
    // single-position analysis places a ready model as it stands: the stored
    // model gets its front at 0 here, as every analysis expects.
    pLoadModel->Finalize();
    m_vLoadModel.push_back(pLoadModel);
    CountElementId(m_nLoadModels, id);
    CommandChangedDocument();
}

void CQELDoc::OnConfigAddLoadModelEnsemble()
{
    std::uint32_t id = 0;
    if (!NewId(m_nLoadModelEnsembles, m_vLoadModelEnsemble, "load model ensemble", id))
        return;
    CLoadModelEnsembleDlg dlg;
    auto pEnsemble = std::make_shared<CLoadModelEnsemble>(id, CString("Load model ensemble"));
    PrepareEnsembleDialog(dlg, *this, pEnsemble);
    if (RunModal(dlg) != wxID_OK)
        return;
    pEnsemble->SetDescription(dlg.m_strDescription);
    m_vLoadModelEnsemble.push_back(pEnsemble);
    CountElementId(m_nLoadModelEnsembles, id);
    CommandChangedDocument();
}

void CQELDoc::OnConfigAddRefCollection()
{
    std::uint32_t id = 0;
    if (!NewId(m_nRefCollections, m_vRefCollection, "reference collection", id))
        return;
    CRefCollectionDlg dlg;
    auto pCollection = std::make_shared<CReferenceCollection>(id, CString("Ref collection"), m_bUseStepDistance,
                                                              m_dStepDistance, m_nNoSteps);
    PrepareCollectionDialog(dlg, *this, pCollection);
    if (RunModal(dlg) != wxID_OK)
        return;
    m_vRefCollection.push_back(pCollection);
    CountElementId(m_nRefCollections, id);
    CommandChangedDocument();
}

// Library elements are shown, never written back: OK on them changes nothing.
void CQELDoc::EditBridge(std::shared_ptr<CBridge> pBridge, bool refreshTree)
{
    if (!pBridge)
        return;
    CBridgeDlg dlg;
    dlg.SetBridge(std::make_shared<CBridge>(*pBridge));
    if (RunModal(dlg) != wxID_OK || !pBridge->IsEditable())
        return;
    *pBridge = dlg.GetBridge();
    CommandChangedDocument(refreshTree);
}

void CQELDoc::EditBridgeSet(std::shared_ptr<CBridgeSet> pBridgeSet, bool refreshTree)
{
    if (!pBridgeSet)
        return;
    CBridgeSetDlg dlg;
    dlg.SetBridgeSet(std::make_shared<CBridgeSet>(*pBridgeSet));
    if (RunModal(dlg) != wxID_OK || !pBridgeSet->IsEditable())
        return;
    const CBridgeSet edited = dlg.GetBridgeSet();
    if (!FitsInDocument(m_vBridgeSet, edited, pBridgeSet.get(), "The bridge set was not changed"))
        return;
    *pBridgeSet = edited;
    CommandChangedDocument(refreshTree);
}

void CQELDoc::EditLoadModel(std::shared_ptr<CLoadModel> pLoadModel, bool refreshTree)
{
    if (!pLoadModel)
        return;
    auto pCopy = std::make_shared<CLoadModel>(*pLoadModel);
    CPropSheetLM sheet;
    sheet.SetLoadModel(pCopy);
    if (RunModal(sheet) != wxID_OK || !pLoadModel->IsEditable())
        return;
    pCopy->Finalize(); // front at 0: see OnConfigAddLoadModel
    *pLoadModel = *pCopy;
    CommandChangedDocument(refreshTree);
}

void CQELDoc::EditLoadModelEnsemble(std::shared_ptr<CLoadModelEnsemble> pEnsemble, bool refreshTree)
{
    if (!pEnsemble)
        return;
    auto pCopy = std::make_shared<CLoadModelEnsemble>(*pEnsemble);
    CLoadModelEnsembleDlg dlg;
    PrepareEnsembleDialog(dlg, *this, pCopy);
    if (RunModal(dlg) != wxID_OK || !pEnsemble->IsEditable())
        return;
    pCopy->SetDescription(dlg.m_strDescription);
    *pEnsemble = *pCopy;
    CommandChangedDocument(refreshTree);
}

void CQELDoc::EditRefCollection(std::shared_ptr<CReferenceCollection> pCollection, bool refreshTree)
{
    if (!pCollection)
        return;
    auto pCopy = std::make_shared<CReferenceCollection>(*pCollection);
    CRefCollectionDlg dlg;
    PrepareCollectionDialog(dlg, *this, pCopy);
    if (RunModal(dlg) != wxID_OK || !pCollection->IsEditable())
        return;
    *pCollection = *pCopy;
    CommandChangedDocument(refreshTree);
}

std::vector<wxString> CQELDoc::HoldersOf(const CElement& element) const
{
    const CElement* p = &element;
    std::vector<wxString> vHolders;
    for (const auto& pEnsemble : m_vLoadModelEnsemble)
        if (HoldsLoadModel(*pEnsemble, p))
            vHolders.push_back(Named("load model ensemble", *pEnsemble));
    for (const auto& pRefSet : m_vRefSet)
        if (pRefSet->GetBridgeSet().get() == p || pRefSet->GetLoadModelEnsemble().get() == p)
            vHolders.push_back(Named("reference set", *pRefSet));
    for (const auto& pCollection : m_vRefCollection)
    {
        if (Holds(pCollection->GetBridgeSets(), p) || Holds(pCollection->GetLoadModelEnsembles(), p) ||
            Holds(pCollection->GetRefSets(), p))
            vHolders.push_back(Named("reference collection", *pCollection));
        // A collection's sets keep what they were made from, also after the
        // bridge set or ensemble was taken out of the collection's lists.
        for (const auto& pRefSet : pCollection->GetRefSets())
            if (pRefSet->GetBridgeSet().get() == p || pRefSet->GetLoadModelEnsemble().get() == p)
                vHolders.push_back(Named("reference set", *pRefSet) + " of " +
                                   Named("reference collection", *pCollection));
    }
    return vHolders;
}

// An element that another one holds stays: removing it would leave that one
// pointing at an element the document no longer lists.
bool CQELDoc::DeleteElement(const std::shared_ptr<CElement>& pElement, bool refreshTree)
{
    if (!pElement || !pElement->IsEditable())
        return false;
    const std::vector<wxString> vHolders = HoldersOf(*pElement);
    if (!vHolders.empty())
    {
        wxString strHolders;
        for (const wxString& strHolder : vHolders)
            strHolders += (strHolders.empty() ? "" : ", ") + strHolder;
        QELMessageBox(wxString::Format("\"%s\" could not be deleted: it is held by %s.",
                                       ToWx(pElement->GetDescription()), strHolders),
                      wxOK | wxICON_WARNING);
        return false;
    }
    const CElement* p = pElement.get();
    if (!RemoveFrom(m_vBridge, p) && !RemoveFrom(m_vBridgeSet, p) && !RemoveFrom(m_vLoadModel, p) &&
        !RemoveFrom(m_vLoadModelEnsemble, p) && !RemoveFrom(m_vRefSet, p) && !RemoveFrom(m_vRefCollection, p))
        return false;
    CommandChangedDocument(refreshTree);
    return true;
}
