#pragma once
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"

#include <boost/serialization/tracking.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <wx/docview.h>
#include <wx/string.h>

class CBeam;
class CBeamResults;
class CEnvelopeResults;
class CGridView;
class CPlotView;
class CCriticalValueEnsemble;
class CCriticalRatioEnsemble;
class CCritValReferenceSet;
class CReferenceCollection;

namespace boost::serialization
{
class access;
}

// The program's one document: every element in six lists, the id counters,
// the step settings of the moving-load analyses, the latest result of each
// analysis kind, the log of elapsed times and the count of result windows.
// Its data and operations work without any window; the file is ".qel", a
// Boost XML archive (DocumentFile.cpp).
class CQELDoc : public wxDocument
{
public:
    CQELDoc();
    ~CQELDoc() override;

    // The one document, found through the document manager so that it is found
    // whichever window (or none) is active; nullptr when there is none.
    static CQELDoc* GetDoc();

    // Runs the save prompt; true (nothing changed) when the user cancels or the
    // save fails, else closes and deletes the document and returns false.
    bool CloseIfSaved();

    // Reads the file into a document of its own, reporting in the box what
    // fails; the next open of the same path takes what it read instead of
    // reading the file again. ForgetReadAhead drops it unused.
    static bool ReadAhead(const wxString& path);
    static void ForgetReadAhead();

    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& path) override;
    // Both show that they run (busy pointer, status bar).
    bool OnSaveDocument(const wxString& path) override;
    // Save As for a document opened from a copy that a save kept.
    bool Save() override;
    bool OnCloseDocument() override;

    // Step settings, log, window count and results back to their defaults;
    // elements and counters stay.
    void ResetContents();

    std::uint32_t StartTimer(const wxString& message);
    void StopTimer(std::uint32_t start);
    void DecrementWindowCount();
    void UpdateElementTree();

    std::vector<std::shared_ptr<CBridge>> GetBridges() const { return m_vBridge; }
    std::vector<std::shared_ptr<CBridgeSet>> GetBridgeSets() const { return m_vBridgeSet; }
    std::vector<std::shared_ptr<CLoadModel>> GetLoadModels() const { return m_vLoadModel; }
    std::vector<std::shared_ptr<CLoadModelEnsemble>> GetLoadModelEnsembles() const
    {
        return m_vLoadModelEnsemble;
    }
    std::vector<std::shared_ptr<CCritValReferenceSet>> GetRefSets() const { return m_vRefSet; }
    std::vector<std::shared_ptr<CReferenceCollection>> GetRefCollections() const
    {
        return m_vRefCollection;
    }
    wxString GetLog() const { return m_strLog; }

    // Built-in contents of a new document (BuiltInContents.cpp).
    static std::shared_ptr<CLoadModel> MakeEurocodeLM1(unsigned id);
    static std::shared_ptr<CLoadModel> MakeDefaultVehicleLM(unsigned id);
    std::shared_ptr<CLoadModelEnsemble> MakeABAGEnsemble();
    // type 0: B-double, variants 0-2 ("AS1"-"AS3"); type 1: semi-trailer,
    // variants 0-3 ("AS1"-"AS4"). Takes its id from the load-model counter.
    std::shared_ptr<CLoadModel> GetABAGLoadModel(unsigned type, unsigned variant);
    // Axle weights front to rear, and the spacings between consecutive axles.
    static std::shared_ptr<CLoadModel> MakeVehicleLoadModel(unsigned id, const CString& description,
                                                            std::vector<double> weights,
                                                            std::vector<double> spacings);

    // Configuration menu (QELDocElementCommands.cpp): a new element with the
    // next id in its editor, appended on OK only.
    void OnConfigAddBridge();
    void OnConfigAddBridgeSet();
    void OnConfigAddLoadModel();
    void OnConfigAddLoadModelEnsemble();
    void OnConfigAddRefCollection();

    // The editor on a copy of a stored element; OK on an editable element
    // copies the result into it, so every holder of the element sees the change.
    // refreshTree rebuilds the whole "Elements" tree afterwards.
    void EditBridge(std::shared_ptr<CBridge> pBridge, bool refreshTree);
    void EditBridgeSet(std::shared_ptr<CBridgeSet> pBridgeSet, bool refreshTree);
    void EditLoadModel(std::shared_ptr<CLoadModel> pLoadModel, bool refreshTree);
    void EditLoadModelEnsemble(std::shared_ptr<CLoadModelEnsemble> pEnsemble, bool refreshTree);
    void EditRefCollection(std::shared_ptr<CReferenceCollection> pCollection, bool refreshTree);
    // Removes a user element from its list when nothing else holds it; else
    // tells the user what holds it and changes nothing. True when removed.
    bool DeleteElement(const std::shared_ptr<CElement>& pElement, bool refreshTree);
    // What holds the element: the ensembles, reference sets and reference
    // collections of the document that hold it, each as its kind and name.
    std::vector<wxString> HoldersOf(const CElement& element) const;

    // Analysis and View menus (QELDocAnalysisCommands.cpp).
    void OnAnalysisRun();
    void OnAnalysisSinglePosition();
    void OnAnalysisMovingLoad();
    void OnAnalysisBridgeRange();
    void OnAnalysisMakeReference();
    void OnAnalysisRefCollection();
    void OnViewSinglePositionResults();
    void OnViewMovingLoadResults();
    void OnViewBridgeRangeResults();
    void OnViewReferenceSetValues();
    void OnViewCriticalRatios();

    // The analyses behind the commands, on positions in the document's lists
    // as a set-up dialog hands them back. Each refuses a position outside its
    // list with a message and returns false; otherwise it writes the start
    // line and the elapsed time and keeps the result. They open no window.
    bool RunSinglePosition(std::size_t nBridge, std::size_t nLoadModel, double dLocation);
    bool RunMovingLoad(std::size_t nBridge, std::size_t nLoadModel);
    bool RunBridgeRange(std::size_t nBridgeSet, std::size_t nLoadModel);
    bool RunMakeReference(const CString& strDescription, std::size_t nBridgeSet, std::size_t nEnsemble);
    bool RunRefCollection(std::size_t nCollection);
    // Ratios of the bridge-range result against the reference set at nRefSet;
    // false, with the ratios emptied, when the two cannot be compared.
    bool MakeCriticalRatios(std::size_t nRefSet);
    // The choice of a stepping dialog: the flag, and only the value it selects.
    void TakeStepSettings(bool bUseStepDistance, double dStepDistance, std::uint32_t nNoSteps);

    // The fixed two-span beam of Analysis, Run, and its three loads.
    static std::shared_ptr<CBeam> MakeTestBeam();
    static CBeamResults AnalyseTestBeam();

    // Result windows (QELDocResultWindows.cpp): every call opens new windows,
    // captioned with the window count, " - " and the title.
    CPlotView* CreatePlotWindow(const wxString& title, unsigned rows, unsigned cols);
    CGridView* CreateGridWindow(const wxString& title);
    // Laid out for n supports; nullptr, and no window, for 5 or more.
    CPlotView* CreateReactionPlotWindow(const wxString& title, unsigned n);
    void ShowSinglePositionResults(std::shared_ptr<CBeamResults> pResults);
    void ShowMLAEnvelopes(std::shared_ptr<CEnvelopeResults> pResults);
    void ShowCriticalValues(std::shared_ptr<CCriticalValueEnsemble> pResults);
    void ShowReferenceValues(std::shared_ptr<CCritValReferenceSet> pRefSet);
    void ShowCriticalRatios(std::shared_ptr<CCriticalRatioEnsemble> pRatios);
    // The bending-moment and shear charts of one beam solution.
    void ShowBeamResults(const CBeamResults& results, const wxString& title);

    // Archive form: the six lists under the root "QELConfig" (DocumentFile.cpp).
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    // Reads or writes the whole archive on an open file descriptor; throws on
    // any error. The descriptor is never closed here.
    void Serialize(int fd, bool bStoring);
    // Reads the whole archive from a file's text; throws on any error.
    void ReadArchiveText(std::string_view text);

    wxString m_strLog;
    std::uint32_t m_nOpenWindows = 0;
    CLMEFactory m_LMEFactory;

    bool m_bUseStepDistance = false;
    double m_dStepDistance = 0.5;
    std::uint32_t m_nNoSteps = 20;

    std::uint32_t m_nBridgeSets = 0;
    std::uint32_t m_nBridges = 0;
    std::uint32_t m_nLoadModels = 0;
    std::uint32_t m_nLoadModelEnsembles = 0;
    std::uint32_t m_nRefSets = 0;
    std::uint32_t m_nRefCollections = 0;

    std::vector<std::shared_ptr<CBridge>> m_vBridge;
    std::vector<std::shared_ptr<CBridgeSet>> m_vBridgeSet;
    std::vector<std::shared_ptr<CLoadModel>> m_vLoadModel;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> m_vLoadModelEnsemble;
    std::vector<std::shared_ptr<CCritValReferenceSet>> m_vRefSet;
    std::vector<std::shared_ptr<CReferenceCollection>> m_vRefCollection;

    std::shared_ptr<CBeamResults> m_pSinglePosResults;
    std::shared_ptr<CEnvelopeResults> m_pMovingLoadResults;
    std::shared_ptr<CCriticalValueEnsemble> m_pBridgeRangeResults;
    std::shared_ptr<CCriticalRatioEnsemble> m_pCriticalRatios;

protected:
    bool DoOpenDocument(const wxString& path) override;
    bool DoSaveDocument(const wxString& path) override;

private:
    friend class boost::serialization::access;

    void SetCountersToListSizes();
    bool ReadFile(const wxString& path);
    void BindCommands();
    // The end of every command that changed the document.
    void CommandChangedDocument(bool refreshTree = true);
    // The steps of a command after it stored something, such as showing it:
    // the change is recorded (tree, modified flag) when they say so, and also
    // when they fail part-way, since what was stored stays.
    void RecordChangeOf(const std::function<bool()>& steps);

    wxDECLARE_DYNAMIC_CLASS(CQELDoc);
};

BOOST_CLASS_TRACKING(CQELDoc, boost::serialization::track_never)
