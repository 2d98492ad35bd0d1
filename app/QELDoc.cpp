#include "app/QELDoc.h"

#include <algorithm>

#include "analysis/BeamResults.h"
#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/ReferenceCollection.h"
#include "app/BusyStatus.h"
#include "app/BusyTexts.h"
#include "app/DocumentEvents.h"
#include "app/KeptCopiesReport.h"
#include "file/SaveCopies.h"
#include "file/SaveFileNames.h"
#include "platform/Timer.h"
#include "res/resource.h"

#include <wx/filefn.h>
#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CQELDoc, wxDocument);

namespace
{
using Command = void (CQELDoc::*)();

struct CommandEntry
{
    int id;
    Command handler;
};

// The Configuration, Analysis and View menus of the document's menu.
const CommandEntry kCommands[] = {
    {ID_CONFIG_ADDBRIDGE, &CQELDoc::OnConfigAddBridge},
    {ID_CONFIG_ADDBRIDGESET, &CQELDoc::OnConfigAddBridgeSet},
    {ID_CONFIG_ADDLOADMODEL, &CQELDoc::OnConfigAddLoadModel},
    {ID_CONFIG_ADDLOADMODELENSEMBLE, &CQELDoc::OnConfigAddLoadModelEnsemble},
    {ID_CONFIG_ADDREFCOLLECTION, &CQELDoc::OnConfigAddRefCollection},
    {ID_ANALYSIS_RUN, &CQELDoc::OnAnalysisRun},
    {ID_ANALYSIS_SINGLEPOSITION, &CQELDoc::OnAnalysisSinglePosition},
    {ID_ANALYSIS_MOVINGLOAD, &CQELDoc::OnAnalysisMovingLoad},
    {ID_ANALYSIS_BRIDGERANGE, &CQELDoc::OnAnalysisBridgeRange},
    {ID_ANALYSIS_MAKEREFERENCE, &CQELDoc::OnAnalysisMakeReference},
    {ID_ANALYSIS_REFCOLLECTION, &CQELDoc::OnAnalysisRefCollection},
    {ID_VIEW_SINGLEPOSITIONRESULTS, &CQELDoc::OnViewSinglePositionResults},
    {ID_VIEW_MOVINGLOADRESULTS, &CQELDoc::OnViewMovingLoadResults},
    {ID_VIEW_BRIDGERANGERESULTS, &CQELDoc::OnViewBridgeRangeResults},
    {ID_VIEW_REFERENCESETVALUES, &CQELDoc::OnViewReferenceSetValues},
    {ID_VIEW_CRITICALRATIOS, &CQELDoc::OnViewCriticalRatios},
};
} // namespace

namespace
{
bool IsKeptCopy(const wxString& path)
{
    return CSaveFileNames::IsCopyName(std::string(wxFileNameFromPath(path).fn_str()));
}
} // namespace

CQELDoc::CQELDoc()
{
    ResetContents();
    BindCommands();
}

// The document's commands are always available: each handler copes with a
// document that has nothing to offer it.
void CQELDoc::BindCommands()
{
    for (const CommandEntry& entry : kCommands)
    {
        Bind(wxEVT_MENU, [this, handler = entry.handler](wxCommandEvent&) { (this->*handler)(); },
             entry.id);
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, entry.id);
    }
}

// A document may also go without OnCloseDocument, as when the framework
// drops one whose file it could not read.
CQELDoc::~CQELDoc()
{
    ClearElementsPaneOf(*this);
}

CQELDoc* CQELDoc::GetDoc()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return nullptr;
    if (auto* doc = dynamic_cast<CQELDoc*>(manager->GetCurrentDocument()))
        return doc;
    // No active view: the program keeps one document open at a time.
    for (wxObject* object : manager->GetDocuments())
        if (auto* doc = dynamic_cast<CQELDoc*>(object))
            return doc;
    return nullptr;
}

bool CQELDoc::CloseIfSaved()
{
    if (!OnSaveModified())
        return true;
    // Saved or deliberately discarded: closing must not ask again.
    Modify(false);
    wxDocManager* manager = GetDocumentManager();
    if (manager && manager->GetDocuments().Member(this))
    {
        manager->CloseDocument(this, true);
        return false;
    }
    OnCloseDocument();
    delete this;
    return false;
}

bool CQELDoc::OnOpenDocument(const wxString& path)
{
    const CBusyStatus busy(OpeningDocumentText(path));
    ResetContents();
    if (!wxDocument::OnOpenDocument(path))
    {
        ReportKeptCopies(path, false);
        return false;
    }
    KeepUserFile(std::string(path.fn_str()));
    // Not yet saved in its own file: Save is offered, and asks where.
    if (IsKeptCopy(path))
        SetDocumentSaved(false);
    return true;
}

bool CQELDoc::OnSaveDocument(const wxString& path)
{
    const CBusyStatus busy("Saving " + path + "...");
    if (!wxDocument::OnSaveDocument(path))
        return false;
    KeepUserFile(std::string(path.fn_str()));
    for (const wxString& copy : KeptCopiesOf(path))
        WriteDocumentOutput(wxString::Format(
            _("An earlier save of \"%s\" left a different version of the document in \"%s\"; it stays there."), path,
            copy));
    return true;
}

// A copy that a save kept is not where the user keeps the document: Save
// asks where to save it, and offers the file the copy was kept for, also
// before anything is changed (the document is not yet saved in its file).
bool CQELDoc::Save()
{
    const wxString copy = GetFilename();
    if (!IsKeptCopy(copy) || AlreadySaved())
        return wxDocument::Save();
    const std::string original = DocumentOfCopy(std::string(copy.fn_str()));
    if (!original.empty())
        SetFilename(wxString(original.c_str(), *wxConvFileName), false);
    if (SaveAs())
        return true;
    SetFilename(copy, false);
    return false;
}

bool CQELDoc::OnCloseDocument()
{
    ResetContents();
    ClearElementsPaneOf(*this);
    return wxDocument::OnCloseDocument();
}

void CQELDoc::ResetContents()
{
    m_nOpenWindows = 0;
    m_strLog.clear();
    m_bUseStepDistance = false;
    m_dStepDistance = 0.5;
    m_nNoSteps = 20;
    m_pSinglePosResults.reset();
    m_pMovingLoadResults.reset();
    m_pBridgeRangeResults.reset();
    m_pCriticalRatios.reset();
}

std::uint32_t CQELDoc::StartTimer(const wxString& message)
{
    WriteDocumentOutput(message);
    return timeGetTime();
}

void CQELDoc::StopTimer(std::uint32_t start)
{
    // Unsigned arithmetic keeps the difference right across one wrap of the count.
    const std::uint32_t elapsed = timeGetTime() - start;
    const wxString line = wxString::Format("Elapsed time: %lu ms", static_cast<unsigned long>(elapsed));
    m_strLog += line + "\n";
    WriteDocumentOutput(line);
}

void CQELDoc::DecrementWindowCount()
{
    if (m_nOpenWindows > 0)
        --m_nOpenWindows;
}

void CQELDoc::UpdateElementTree()
{
    RefreshElementsPane(*this);
}

namespace
{
// The list size, or the largest id of a user element of the list when that is
// larger: after a delete the list is shorter than its largest id, and the next
// id must not be one an element already has. Library elements number apart.
template <class T>
std::uint32_t IdCounterOf(const std::vector<std::shared_ptr<T>>& list)
{
    auto nCounter = static_cast<std::uint32_t>(list.size());
    for (const auto& pElement : list)
        if (pElement->IsEditable())
            nCounter = std::max<std::uint32_t>(nCounter, pElement->GetID());
    return nCounter;
}
} // namespace

void CQELDoc::SetCountersToListSizes()
{
    m_nBridges = IdCounterOf(m_vBridge);
    m_nBridgeSets = IdCounterOf(m_vBridgeSet);
    m_nLoadModels = IdCounterOf(m_vLoadModel);
    m_nLoadModelEnsembles = IdCounterOf(m_vLoadModelEnsemble);
    m_nRefSets = IdCounterOf(m_vRefSet);
    m_nRefCollections = IdCounterOf(m_vRefCollection);
}
