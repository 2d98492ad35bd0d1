// The Analysis and View menus of the document: set-up dialog, the analysis
// with its start line and elapsed time, the result kept in the document and
// shown in new result windows.
#include "app/QELDoc.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

#include "analysis/BeamAnalysis.h"
#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/KeptBytes.h"
#include "analysis/LoadPL.h"
#include "analysis/LoadUDL.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "analysis/ReferenceCollection.h"
#include "analysis/SinglePosAnalysis.h"
#include "analysis/StepSettingsCheck.h"
#include "app/BusyStatus.h"
#include "app/BusyTexts.h"
#include "app/DialogRunner.h"
#include "app/DocumentEvents.h"
#include "app/ElementIds.h"
#include "app/ResultMisfit.h"
#include "platform/MessageBox.h"
#include "ui/AnalyzeRefCollectionDlg.h"
#include "ui/BridgeRangeDlg.h"
#include "ui/ElementListText.h"
#include "ui/MakeCriticalRatiosDlg.h"
#include "ui/MakeReferenceSetDlg.h"
#include "ui/MovingLoadDlg.h"
#include "ui/SinglePositionDlg.h"

namespace
{
// A dialog's selection as a list position; "no selection" is past every list.
std::size_t Position(std::int32_t nSel)
{
    return nSel < 0 ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(nSel);
}

// False, after telling the user, when a chosen position is outside its list
// (an empty list hands back position 0).
bool Chosen(bool bInLists, const wxString& strWhat)
{
    if (!bInLists)
        QELMessageBox("There is no " + strWhat + " to analyse.");
    return bInLists;
}

// A file may hold bridges whose spans the analyses do not take (the editors
// refuse them): such a bridge is refused in the user's words before anything
// is analysed, as settings the analysis does not take are.
void RefuseSpans(const wxString& strProblem)
{
    throw std::invalid_argument(strProblem.ToStdString(wxConvUTF8));
}

void CheckSpans(const CBridge& bridge)
{
    if (const std::string problem = bridge.SpanLengthProblem(); !problem.empty())
        RefuseSpans("The bridge \"" + ElementListText(bridge) + "\" cannot be analysed: " +
                    wxString::FromUTF8(problem) + ". Please edit the bridge.");
}

void CheckSpans(const CBridgeSet& set, const wxString& strWhere = wxString())
{
    if (const std::string problem = set.SpanLengthProblem(); !problem.empty())
        RefuseSpans("The bridge set \"" + ElementListText(set) + "\"" + strWhere + " cannot be analysed: " +
                    wxString::FromUTF8(problem) + ". Please edit the bridge set.");
}

template <class Dialog>
void FillStepSettings(Dialog& dlg, const CQELDoc& doc)
{
    dlg.m_bUseStepDistance = doc.m_bUseStepDistance;
    dlg.m_dStepDistance = doc.m_dStepDistance;
    dlg.m_nNoSteps = doc.m_nNoSteps;
}

// Takes the dialog's step settings, then runs. A refused analysis changes
// nothing in the document, so the earlier step settings come back with the
// refusal, whatever the analysis refused.
template <class Dialog, class Run>
bool RunWithStepSettingsOf(const Dialog& dlg, CQELDoc& doc, Run run)
{
    const bool bUseStepDistance = doc.m_bUseStepDistance;
    const double dStepDistance = doc.m_dStepDistance;
    const std::uint32_t nNoSteps = doc.m_nNoSteps;
    doc.TakeStepSettings(dlg.m_bUseStepDistance, dlg.m_dStepDistance, dlg.m_nNoSteps);
    try
    {
        return run();
    }
    catch (...)
    {
        doc.m_bUseStepDistance = bUseStepDistance;
        doc.m_dStepDistance = dStepDistance;
        doc.m_nNoSteps = nNoSteps;
        throw;
    }
}

wxString FirstLine(const char* szText)
{
    return wxString::FromUTF8(szText).BeforeFirst('\n');
}

// The line after "<analysis> called" when the analysis came to nothing:
// refused for settings it does not take (checked before it runs), failed for
// anything else. Called inside a catch block.
void WriteStopped(const wxString& strAnalysis)
{
    try
    {
        throw;
    }
    catch (const std::invalid_argument& e)
    {
        WriteDocumentOutput(strAnalysis + " refused: " + FirstLine(e.what()));
    }
    catch (const std::length_error& e)
    {
        WriteDocumentOutput(strAnalysis + " refused: " + FirstLine(e.what()));
    }
    catch (const std::exception& e)
    {
        WriteDocumentOutput(strAnalysis + " failed: " + FirstLine(e.what()));
    }
    catch (...)
    {
        WriteDocumentOutput(strAnalysis + " failed");
    }
}

// What the status bar says while an analysis command runs.
wxString Running(const wxString& strAnalysis)
{
    return strAnalysis + " running...";
}

// The start line, the analysis, the elapsed time; or, when it throws, the
// line that says it came to nothing, and the error goes on to the user. The
// analysis runs while the windows go on drawing; tell, if any, then tells the
// user about its outcome before the time is taken.
template <class Analysis>
void Timed(CQELDoc& doc, const wxString& strAnalysis, Analysis analysis,
           const std::function<void()>& tell = nullptr)
{
    const CBusyStatus busy(Running(strAnalysis));
    const std::uint32_t start = doc.StartTimer(strAnalysis + " called");
    try
    {
        RunRepainting(analysis);
    }
    catch (...)
    {
        WriteStopped(strAnalysis);
        throw;
    }
    if (tell)
        tell();
    doc.StopTimer(start);
}

// The bytes of a moving-load result that nothing but the document holds:
// a new analysis frees them before it keeps its own.
std::uint64_t SoleMovingLoadBytes(const std::shared_ptr<CEnvelopeResults>& pHeld)
{
    return pHeld && pHeld.use_count() == 1 ? pHeld->GetKeptBytes() : 0;
}

// Checks the new analysis as if the held result were gone (refused, it
// stays), then frees the held result if nothing else holds it, so that the
// two are never kept at once.
void FreeReplacedMovingLoad(std::shared_ptr<CEnvelopeResults>& pHeld, const std::shared_ptr<CBeam>& pBeam,
                            const std::shared_ptr<CLoadModel>& pLoadModel, bool bUseStepDistance,
                            std::uint32_t nNoSteps, double dStepDistance)
{
    {
        const CKeptBytesReplaced replaced(SoleMovingLoadBytes(pHeld));
        CStepSettingsCheck check(KeptForm::kWholeResults);
        check.Add(pBeam, pLoadModel);
        check.Check(bUseStepDistance, nNoSteps, dStepDistance);
    }
    if (pHeld.use_count() == 1)
        pHeld.reset();
}

// Shows a held result. One that cannot be drawn is dropped, so that no View
// command fails on it again and again.
template <class Result, class Show>
void ShowOrDrop(std::shared_ptr<Result>& pHeld, Show show)
{
    try
    {
        show(pHeld);
    }
    catch (...)
    {
        pHeld.reset();
        throw;
    }
}
} // namespace

void CQELDoc::RecordChangeOf(const std::function<bool()>& steps)
{
    bool bChanged = false;
    try
    {
        bChanged = steps();
    }
    catch (...)
    {
        CommandChangedDocument();
        throw;
    }
    if (bChanged)
        CommandChangedDocument();
}

void CQELDoc::TakeStepSettings(bool bUseStepDistance, double dStepDistance, std::uint32_t nNoSteps)
{
    m_bUseStepDistance = bUseStepDistance;
    if (bUseStepDistance)
        m_dStepDistance = dStepDistance;
    else
        m_nNoSteps = nNoSteps;
}

bool CQELDoc::RunSinglePosition(std::size_t nBridge, std::size_t nLoadModel, double dLocation)
{
    if (!Chosen(nBridge < m_vBridge.size() && nLoadModel < m_vLoadModel.size(), "bridge or load model"))
        return false;
    std::shared_ptr<CBeam> pBeam = m_vBridge[nBridge]->GetBeam();
    Timed(*this, "Single Position Analysis", [&] {
        CheckSpans(*m_vBridge[nBridge]);
        CSinglePosAnalysis analysis(pBeam, m_vLoadModel[nLoadModel]);
        m_pSinglePosResults = analysis.Run(dLocation);
    });
    return true;
}

bool CQELDoc::RunMovingLoad(std::size_t nBridge, std::size_t nLoadModel)
{
    if (!Chosen(nBridge < m_vBridge.size() && nLoadModel < m_vLoadModel.size(), "bridge or load model"))
        return false;
    std::shared_ptr<CBeam> pBeam = m_vBridge[nBridge]->GetBeam();
    Timed(*this, "Moving Load Analysis", [&] {
        CheckSpans(*m_vBridge[nBridge]);
        FreeReplacedMovingLoad(m_pMovingLoadResults, pBeam, m_vLoadModel[nLoadModel], m_bUseStepDistance,
                               m_nNoSteps, m_dStepDistance);
        // The analysis writes the step value it derives back into the document.
        CMovingLoadAnalysis analysis(pBeam, m_vLoadModel[nLoadModel]);
        m_pMovingLoadResults = analysis.Run(m_bUseStepDistance, &m_nNoSteps, &m_dStepDistance);
    });
    return true;
}

bool CQELDoc::RunBridgeRange(std::size_t nBridgeSet, std::size_t nLoadModel)
{
    if (!Chosen(nBridgeSet < m_vBridgeSet.size() && nLoadModel < m_vLoadModel.size(),
                "bridge set or load model"))
        return false;
    Timed(*this, "Bridge Range Analysis", [&] {
        CheckSpans(*m_vBridgeSet[nBridgeSet]);
        CMultiBridgeAnalysis analysis(m_vBridgeSet[nBridgeSet], m_vLoadModel[nLoadModel]);
        m_pBridgeRangeResults = analysis.Run(m_bUseStepDistance, &m_nNoSteps, &m_dStepDistance);
        // Ratios made from the earlier result would no longer compare this one.
        m_pCriticalRatios.reset();
    });
    return true;
}

bool CQELDoc::RunMakeReference(const CString& strDescription, std::size_t nBridgeSet, std::size_t nEnsemble)
{
    if (!Chosen(nBridgeSet < m_vBridgeSet.size() && nEnsemble < m_vLoadModelEnsemble.size(),
                "bridge set or load model ensemble"))
        return false;
    const std::uint32_t id = NextElementId(m_nRefSets, m_vRefSet);
    if (id == 0)
    {
        QELMessageBox("Every id is in use: no reference set can be made.");
        return false;
    }
    Timed(*this, "Make Reference Values Set", [&] {
        CheckSpans(*m_vBridgeSet[nBridgeSet]);
        auto pRefSet = std::make_shared<CCritValReferenceSet>(id, strDescription,
                                                              m_vBridgeSet[nBridgeSet],
                                                              m_vLoadModelEnsemble[nEnsemble]);
        pRefSet->Analyze(m_bUseStepDistance, &m_nNoSteps, &m_dStepDistance);
        // Counted only once made, so a failed analysis leaves the counter equal
        // to the number of sets.
        m_vRefSet.push_back(pRefSet);
        CountElementId(m_nRefSets, id);
    });
    return true;
}

bool CQELDoc::RunRefCollection(std::size_t nCollection)
{
    if (!Chosen(nCollection < m_vRefCollection.size(), "reference collection"))
        return false;
    CReferenceCollection& collection = *m_vRefCollection[nCollection];
    // A collection read from a file has no step settings: say where they are set.
    const wxString strProblem = CAnalyzeRefCollectionDlg::StepSettingsProblem(collection);
    if (!strProblem.empty())
    {
        WriteDocumentOutput("Make Reference Collection refused: " + strProblem.BeforeFirst('\n'));
        QELMessageBox(strProblem);
        return false;
    }
    // Refused before any set is made, the collection is as it was: its
    // counter and step settings too.
    const CReferenceCollection before = collection;
    bool bMade = false;
    Timed(
        *this, "Make Reference Collection",
        [&] {
            for (const auto& pSet : collection.GetBridgeSets())
                CheckSpans(*pSet, " of the reference collection \"" + ElementListText(collection) + "\"");
            try
            {
                bMade = collection.Analyze();
            }
            catch (...)
            {
                if (collection.GetRefSets().size() == before.GetRefSets().size())
                    collection = before;
                throw;
            }
        },
        [&] {
            if (!bMade)
                QELMessageBox(wxString("There are either zero bridge sets or load model ensembles.") +
                              "\nin the selected Reference Collection. Please check.");
        });
    return true;
}

bool CQELDoc::MakeCriticalRatios(std::size_t nRefSet)
{
    m_pCriticalRatios.reset();
    if (!m_pBridgeRangeResults)
        return false;
    if (nRefSet >= m_vRefSet.size())
    {
        QELMessageBox("There is no reference set to compare with.");
        return false;
    }
    const std::shared_ptr<CCritValReferenceSet>& pReference = m_vRefSet[nRefSet];
    // Each side must still fit its bridge set, or their bridges would not be
    // the ones compared.
    if (!BridgeRangeResultFits(*m_pBridgeRangeResults) || !ReferenceSetFits(*pReference))
        return false;
    auto pRatios = std::make_shared<CCriticalRatioEnsemble>(m_pBridgeRangeResults, pReference);
    // A set without values is refused before its bridge set is compared.
    if (pReference->GetNoCVEs() == 0 || !pRatios->HasSameBridgeSet())
    {
        QELMessageBox(wxString("The bridge set of the reference set\n") +
                      "does not match that of the bridge range\n" + "just analyzed. Cannot compute ratios.");
        return false;
    }
    pRatios->Build();
    m_pCriticalRatios = pRatios;
    return true;
}

void CQELDoc::OnAnalysisSinglePosition()
{
    CSinglePositionDlg dlg;
    dlg.m_vBridge = m_vBridge;
    dlg.m_vLoadModel = m_vLoadModel;
    if (RunModal(dlg) != wxID_OK)
        return;
    // The analysis, its window and its boxes are one busy state (see CBusyStatus).
    RunBusyCommand(Running("Single Position Analysis"), [&] {
        if (!RunSinglePosition(Position(dlg.m_nSelBridge), Position(dlg.m_nSelLoadModel), dlg.m_dLocation))
            return;
        RecordChangeOf([this] {
            OnViewSinglePositionResults();
            return true;
        });
    });
}

void CQELDoc::OnAnalysisMovingLoad()
{
    CMovingLoadDlg dlg;
    dlg.m_vBridge = m_vBridge;
    dlg.m_vLoadModel = m_vLoadModel;
    FillStepSettings(dlg, *this);
    {
        // The new result replaces the held one; where nothing else holds it,
        // its bytes are freed before the new ones are kept (see RunMovingLoad).
        const CKeptBytesReplaced replaced(SoleMovingLoadBytes(m_pMovingLoadResults));
        if (RunModal(dlg) != wxID_OK)
            return;
    }
    // The analysis, its windows and its boxes are one busy state (see CBusyStatus).
    RunBusyCommand(Running("Moving Load Analysis"), [&] {
        if (!RunWithStepSettingsOf(dlg, *this, [&] {
                return RunMovingLoad(Position(dlg.m_nSelBridge), Position(dlg.m_nSelLoadModel));
            }))
            return;
        RecordChangeOf([this] {
            OnViewMovingLoadResults();
            return true;
        });
    });
}

void CQELDoc::OnAnalysisBridgeRange()
{
    CBridgeRangeDlg dlg;
    dlg.m_vBridgeSet = m_vBridgeSet;
    dlg.m_vLoadModel = m_vLoadModel;
    FillStepSettings(dlg, *this);
    if (RunModal(dlg) != wxID_OK)
        return;
    // The analysis, its windows and those of the critical ratios, with the
    // boxes or dialog these may open, are one busy state (see CBusyStatus).
    RunBusyCommand(Running("Bridge Range Analysis"), [&] {
        if (!RunWithStepSettingsOf(dlg, *this, [&] {
                return RunBridgeRange(Position(dlg.m_nSelBridgeSet), Position(dlg.m_nSelLoadModel));
            }))
            return;
        RecordChangeOf([this] {
            OnViewBridgeRangeResults();
            OnViewCriticalRatios();
            return true;
        });
    });
}

void CQELDoc::OnAnalysisMakeReference()
{
    CMakeReferenceSetDlg dlg;
    dlg.m_strDescription = CString("RefSet");
    dlg.m_nID = NextElementId(m_nRefSets, m_vRefSet);
    dlg.m_vBridgeSet = m_vBridgeSet;
    dlg.m_vLoadModelEnsemble = m_vLoadModelEnsemble;
    FillStepSettings(dlg, *this);
    if (RunModal(dlg) != wxID_OK)
        return;
    // The analysis, its windows and its boxes are one busy state (see CBusyStatus).
    RunBusyCommand(Running("Make Reference Values Set"), [&] {
        if (!RunWithStepSettingsOf(dlg, *this, [&] {
                return RunMakeReference(dlg.m_strDescription, Position(dlg.m_nSelBridgeSet),
                                        Position(dlg.m_nSelEnsemble));
            }))
            return;
        RecordChangeOf([this] {
            OnViewReferenceSetValues();
            return true;
        });
    });
}

void CQELDoc::OnAnalysisRefCollection()
{
    CAnalyzeRefCollectionDlg dlg;
    dlg.m_vRefCollection = m_vRefCollection;
    if (RunModal(dlg) != wxID_OK)
        return;
    // The analysis and the boxes it may open are one busy state (see CBusyStatus).
    RunBusyCommand(Running("Make Reference Collection"), [&] {
        const std::size_t nSel = Position(dlg.m_nSelCollection);
        const std::size_t nSetsBefore =
            nSel < m_vRefCollection.size() ? m_vRefCollection[nSel]->GetRefSets().size() : 0;
        try
        {
            if (RunRefCollection(nSel))
                CommandChangedDocument();
        }
        catch (...)
        {
            // The sets made before a failing pair stay in the collection; a
            // refusal made none and changed nothing.
            if (m_vRefCollection[nSel]->GetRefSets().size() != nSetsBefore)
                CommandChangedDocument();
            throw;
        }
    });
}

// The View commands open their windows as one busy state, with the box of
// an error that stops them (see RunBusyCommand).
void CQELDoc::OnViewSinglePositionResults()
{
    if (m_pSinglePosResults)
        RunBusyCommand(OpeningResultWindowText(), [this] {
            ShowOrDrop(m_pSinglePosResults, [this](auto p) { ShowSinglePositionResults(p); });
        });
    else
        QELMessageBox("There are no results from a single position analysis to display.");
}

void CQELDoc::OnViewMovingLoadResults()
{
    if (m_pMovingLoadResults)
        RunBusyCommand(OpeningResultWindowsText(), [this] {
            ShowOrDrop(m_pMovingLoadResults, [this](auto p) { ShowMLAEnvelopes(p); });
        });
    else
        QELMessageBox("There are no results from a moving load analysis to display.");
}

void CQELDoc::OnViewBridgeRangeResults()
{
    if (m_pBridgeRangeResults)
        RunBusyCommand(OpeningResultWindowsText(), [this] {
            ShowOrDrop(m_pBridgeRangeResults, [this](auto p) { ShowCriticalValues(p); });
        });
    else
        QELMessageBox("There are no results from a bridge range to display.");
}

// The most recently made or last loaded reference set.
void CQELDoc::OnViewReferenceSetValues()
{
    if (m_nRefSets == 0 || m_vRefSet.empty())
    {
        QELMessageBox("There are no results from a reference set to display.");
        return;
    }
    const std::size_t nLast = std::min<std::size_t>(m_nRefSets, m_vRefSet.size()) - 1;
    RunBusyCommand(OpeningResultWindowsText(), [&] { ShowReferenceValues(m_vRefSet[nLast]); });
}

void CQELDoc::OnViewCriticalRatios()
{
    if (m_pCriticalRatios)
    {
        // Ratios whose bridge set has changed since can never be shown again.
        if (!CriticalRatiosFit(*m_pCriticalRatios))
            m_pCriticalRatios.reset();
        else
            RunBusyCommand(OpeningResultWindowsText(), [this] {
                ShowOrDrop(m_pCriticalRatios, [this](auto p) { ShowCriticalRatios(p); });
            });
        return;
    }
    if (m_nRefSets == 0 || m_vRefSet.empty() || !m_pBridgeRangeResults)
    {
        QELMessageBox(wxString("There are no results from a proposed loadmodel\n") +
                      "to compare with the reference set values.");
        return;
    }
    // No choice is offered when no ratio could be made.
    if (!BridgeRangeResultFits(*m_pBridgeRangeResults))
        return;
    CMakeCriticalRatiosDlg dlg;
    dlg.m_vRefSet = m_vRefSet;
    if (RunModal(dlg) != wxID_OK)
        return;
    // The ratios, their windows and their boxes are one busy state (see CBusyStatus).
    RunBusyCommand("Making the critical ratios...", [this, &dlg] {
        if (!MakeCriticalRatios(Position(dlg.m_nSelRefSet)))
            return;
        RecordChangeOf([this] {
            ShowOrDrop(m_pCriticalRatios, [this](auto p) { ShowCriticalRatios(p); });
            return true;
        });
    });
}

std::shared_ptr<CBeam> CQELDoc::MakeTestBeam()
{
    const double dLength = 29.0;
    auto pBeam = std::make_shared<CBeam>();
    pBeam->AddSpan(dLength / 2.0, 1.8e11);
    pBeam->AddSpan(dLength / 2.0, 1.8e11);
    pBeam->SetvR({-1, 0, -1, 0, -1, 0});
    return pBeam;
}

CBeamResults CQELDoc::AnalyseTestBeam()
{
    const std::shared_ptr<CBeam> pBeam = MakeTestBeam();
    CLoadPL pointLoad(1, 300.0, 2.0);
    CLoadUDL udl0(0, 27.0);
    CLoadUDL udl1(1, 27.0);
    CBeamAnalysis analysis(pBeam.get(), {&pointLoad, &udl0, &udl1});
    return analysis.Analyze();
}

// A self-test of the solver: nothing is kept, logged or marked modified.
void CQELDoc::OnAnalysisRun()
{
    RunBusyCommand(OpeningResultWindowText(),
                   [this] { ShowBeamResults(AnalyseTestBeam(), "Beam Analysis Results"); });
}
