#pragma once
#include "analysis/CriticalPair.h"
#include "analysis/CriticalResults.h"
#include "analysis/PointLoadEffect.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

class CEnvelope;
class CEnvelopeResults;

using CriticalValuePair = CriticalPair<PointLoadEffect>;

// The critical values of one load model on one bridge: greatest and least
// moment, shear and reaction, each with where it acts and where the load stood.
// Keeps the moving-load result it was made from (not archived).
class CCriticalValueResults : public CCriticalResults<CriticalValuePair>
{
public:
    // The archive loader. User-provided, so that a vector of results made
    // for a batch to fill writes only what each holds, not all its slots.
    CCriticalValueResults() {}
    explicit CCriticalValueResults(std::shared_ptr<CEnvelopeResults> env);
    // Room for the critical values of a bridge, a pair for each of its
    // reactions, set by SetBM, SetSF and SetR: batches take them without
    // keeping the moving-load result (GetEnvelopeResults is then empty).
    // Throws std::length_error for a beam of more than four reactions.
    explicit CCriticalValueResults(std::shared_ptr<CBeam> beam);
    CCriticalValueResults(const CCriticalValueResults&) = default;
    CCriticalValueResults& operator=(const CCriticalValueResults&) = default;
    CCriticalValueResults(CCriticalValueResults&&) = default;
    CCriticalValueResults& operator=(CCriticalValueResults&&) = default;
    ~CCriticalValueResults() = default;

    // Greatest of vMax and least of vMin; among equal values the first in array order.
    static CriticalValuePair MakeCriticalPair(const std::shared_ptr<CEnvelope>& envelope);

    std::shared_ptr<CEnvelopeResults> GetEnvelopeResults() const { return m_pEnvResults; }
    // The heap bytes a result made for a beam of nReactions reactions keeps
    // besides the object itself (its beam not included): none, as its
    // reaction pairs are held in place.
    static std::uint64_t GetHeapBytes(std::size_t nReactions);

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::make_nvp(
            "CCriticalResults_CriticalValues",
            boost::serialization::base_object<CCriticalResults<CriticalValuePair>>(*this));
    }

private:

    std::shared_ptr<CEnvelopeResults> m_pEnvResults;
};

BOOST_CLASS_TRACKING(CCriticalValueResults, boost::serialization::track_never)
