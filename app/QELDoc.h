#pragma once
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"

#include <boost/serialization/tracking.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/docview.h>
#include <wx/string.h>

class CBeamResults;
class CEnvelopeResults;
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

    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& path) override;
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

    // Archive form: the six lists under the root "QELConfig" (DocumentFile.cpp).
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    // Reads or writes the whole archive on an open file descriptor; throws on
    // any error. The descriptor is never closed here.
    void Serialize(int fd, bool bStoring);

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

    wxDECLARE_DYNAMIC_CLASS(CQELDoc);
};

BOOST_CLASS_TRACKING(CQELDoc, boost::serialization::track_never)
