#pragma once
#include "analysis/CritValReferenceSet.h"
#include "model/BridgeSet.h"
#include "model/Element.h"
#include "model/LoadModelEnsemble.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <memory>
#include <vector>

// Bridge sets and load-model ensembles chosen together; an analysis makes one
// reference set per pair, bridge set first, and keeps them all. It carries its
// own step settings, which are not saved: a collection read from a file steps
// by number with 0 steps until the user sets them.
class CReferenceCollection : public CElement
{
public:
    CReferenceCollection();
    CReferenceCollection(unsigned id, const CString& description, bool bUseStepDistance,
                         double dStepDistance, unsigned nNoSteps);
    CReferenceCollection(const CReferenceCollection& other);
    CReferenceCollection& operator=(const CReferenceCollection& other);
    virtual ~CReferenceCollection();

    void AddBridgeSet(std::shared_ptr<CBridgeSet> set);
    void AddLoadModelEnsemble(std::shared_ptr<CLoadModelEnsemble> ensemble);
    // Remove the first entry equal in value; nothing when there is none.
    void RemoveBridgeSet(const std::shared_ptr<CBridgeSet>& set);
    void RemoveLoadModelEnsemble(const std::shared_ptr<CLoadModelEnsemble>& ensemble);
    bool HasBridgeSet(const std::shared_ptr<CBridgeSet>& set) const;
    bool HasLoadModelEnsemble(const std::shared_ptr<CLoadModelEnsemble>& ensemble) const;

    bool GetUseStepDistance() const { return m_bUseStepDistance; }
    double GetStepDistance() const { return m_dStepDistance; }
    unsigned GetNoSteps() const { return m_nNoSteps; }
    void SetUseStepDistance(bool b) { m_bUseStepDistance = b; }
    void SetStepDistance(double d) { m_dStepDistance = d; }
    void SetNoSteps(unsigned n) { m_nNoSteps = n; }

    // False, changing nothing, without a bridge set or an ensemble. Unusable
    // step settings throw std::invalid_argument, and more load positions than
    // one analysis may keep std::length_error, before any id is used.
    bool Analyze();
    // What Analyze refuses before it runs, found without running it and
    // without building its analyses: std::invalid_argument for step settings
    // that some analysis cannot take, CKeptBytesRefusal for more load
    // positions or bytes than one command may take. Nothing without a pair.
    void CheckAnalysis() const;

    std::uint32_t GetNoRefSets() const { return m_nRefSet; }
    std::vector<std::shared_ptr<CCritValReferenceSet>> GetRefSets() const { return m_vRefSet; }
    std::vector<std::shared_ptr<CBridgeSet>> GetBridgeSets() const { return m_vBS; }
    std::vector<std::shared_ptr<CLoadModelEnsemble>> GetLoadModelEnsembles() const { return m_vLME; }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::make_nvp("CElement", boost::serialization::base_object<CElement>(*this));
        ar& BOOST_SERIALIZATION_NVP(m_nRefSet);
        ar& BOOST_SERIALIZATION_NVP(m_vRefSet);
        ar& BOOST_SERIALIZATION_NVP(m_vLME);
        ar& BOOST_SERIALIZATION_NVP(m_vBS);
    }

private:
    // Throws CKeptBytesRefusal (a std::length_error) when all the sets
    // together take too many positions or bytes; with bRefuseSettings, the
    // std::invalid_argument of the first analysis that refuses its settings.
    void CountKeptPositions(bool bRefuseSettings) const;

    std::uint32_t m_nRefSet = 0;
    std::vector<std::shared_ptr<CCritValReferenceSet>> m_vRefSet;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> m_vLME;
    std::vector<std::shared_ptr<CBridgeSet>> m_vBS;
    bool m_bUseStepDistance = false;
    double m_dStepDistance = 1.0;
    std::uint32_t m_nNoSteps = 0;
};

BOOST_CLASS_TRACKING(CReferenceCollection, boost::serialization::track_always)
