#pragma once
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/MovingLoadBatch.h"
#include "model/BridgeSet.h"
#include "model/Element.h"
#include "model/LoadModelEnsemble.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/tracking.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The critical values of a whole load-model ensemble over one bridge set: one
// bridge-range analysis per load model, merged bridge by bridge into the
// greatest maxima and least minima. It is the yardstick of the critical ratios.
class CCritValReferenceSet : public CElement
{
public:
    using Pair = CriticalPair<PointLoadEffect>;

    CCritValReferenceSet();
    CCritValReferenceSet(unsigned id, const CString& description,
                         std::shared_ptr<CBridgeSet> bridgeSet,
                         std::shared_ptr<CLoadModelEnsemble> ensemble);
    virtual ~CCritValReferenceSet();

    // Runs every load model of the ensemble over the bridge set and merges the
    // results. The step settings, and the number of load positions all the
    // analyses would keep, are checked before anything is touched; the
    // settings are then passed on to every moving-load analysis, which writes
    // back what it derives.
    void Analyze(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance);
    // Throws std::invalid_argument for settings that would never finish a crossing:
    // no step count when stepping by number, a step that is not a positive number.
    static void CheckStepSettings(bool bUseStepDistance, const unsigned* pnNoSteps,
                                  const double* pdStepDistance);
    // What Analyze keeps, for nModels models on these beams (one per
    // bridge), and what it makes once the analyses are over: the merged values.
    static std::uint64_t CountKeptBytes(const std::vector<std::shared_ptr<CBeam>>& beams, unsigned nModels);
    static std::uint64_t CountMergedBytes(const std::vector<std::shared_ptr<CBeam>>& beams, unsigned nModels);

    void Reset();
    void AddCVE(std::shared_ptr<CCriticalValueEnsemble> cve);
    void Merge(const std::shared_ptr<CCriticalValueEnsemble>& cve);
    // Greater maximum and lesser minimum, decided independently; ties keep e.
    static Pair CombinePairs(const Pair& e, const Pair& g);

    std::shared_ptr<CCriticalValueEnsemble> GetCritVals() const { return m_pCritVals; }
    std::shared_ptr<CBridgeSet> GetBridgeSet() const { return m_BridgeSet; }
    std::shared_ptr<CLoadModelEnsemble> GetLoadModelEnsemble() const { return m_LoadModelEnsemble; }
    // How many per-model ensembles were merged; 0 means the set holds no values.
    std::uint32_t GetNoCVEs() const { return m_nCVEs; }
    // The per-model ensembles merged since the last reset (not kept in files).
    std::vector<std::shared_ptr<CCriticalValueEnsemble>> GetCVEs() const { return m_vCVE; }
    // Empty when the merged values fit the bridge set as it now stands, or
    // there are none; else how they differ. The set is edited in place, so
    // values made before an edit, or read from a file beside a changed set,
    // may no longer fit it.
    std::string DescribeMisfit() const;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::make_nvp("CElement", boost::serialization::base_object<CElement>(*this));
        ar& BOOST_SERIALIZATION_NVP(m_pCritVals);
        ar& BOOST_SERIALIZATION_NVP(m_nCVEs);
        ar& BOOST_SERIALIZATION_NVP(m_BridgeSet);
        ar& BOOST_SERIALIZATION_NVP(m_LoadModelEnsemble);
    }

private:
    // Every moving-load analysis of Analyze on the bridges' beams: bridge by
    // bridge within each model, model by model.
    CMovingLoadBatch MakeBatch(const std::vector<std::shared_ptr<CBeam>>& beams) const;
    // AddCVE of each, in order, for ensembles made on this set's bridges.
    void AddCVEs(const std::vector<std::shared_ptr<CCriticalValueEnsemble>>& cves);
    // Greater maxima and lesser minima of g into e.
    static void MergeResults(CCriticalValueResults& e, const CCriticalValueResults& g);
    static std::runtime_error BadComparison();
    void CheckComparable(const CCriticalValueEnsemble& cve) const;

    std::uint32_t m_nCVEs = 0;
    std::shared_ptr<CLoadModelEnsemble> m_LoadModelEnsemble;
    std::shared_ptr<CBridgeSet> m_BridgeSet;
    std::shared_ptr<CCriticalValueEnsemble> m_pCritVals;
    std::vector<std::shared_ptr<CCriticalValueEnsemble>> m_vCVE;
};

BOOST_CLASS_TRACKING(CCritValReferenceSet, boost::serialization::track_always)
