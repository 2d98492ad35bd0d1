#pragma once
#include "analysis/CriticalEnsemble.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/KeptBytes.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

// The critical values of one load model over every bridge of a bridge set.
class CCriticalValueEnsemble : public CCriticalEnsemble<CCriticalValueResults>
{
public:
    CCriticalValueEnsemble() = default;
    CCriticalValueEnsemble(const CCriticalValueEnsemble&) = default;
    CCriticalValueEnsemble& operator=(const CCriticalValueEnsemble&) = default;
    ~CCriticalValueEnsemble() override = default;

    // What an ensemble of nResults results keeps: the object and the array
    // of results, which hold their values in place, with nBeamBytes for the
    // beams it alone keeps alive.
    static std::uint64_t CountKeptBytes(std::size_t nResults, std::uint64_t nBeamBytes);
    // Counts what it now keeps as held while it lives: the same, with its
    // beams when bWithBeams (one ensemble of those that share beams counts
    // them).
    void HoldKeptBytes(bool bWithBeams);

    // One entry per bridge, in bridge order; both arrays are cleared first.
    void GetBMSeries(std::vector<double>& max, std::vector<double>& min) const override;
    void GetSFSeries(std::vector<double>& max, std::vector<double>& min) const override;
    void GetReactionSeries(int i, std::vector<double>& max, std::vector<double>& min) const override;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::make_nvp(
            "CCriticalEnsemble_CCriticalValueResults",
            boost::serialization::base_object<CCriticalEnsemble<CCriticalValueResults>>(*this));
    }

private:
    CKeptBytesHold m_hold;
};

BOOST_CLASS_TRACKING(CCriticalEnsemble<CCriticalValueResults>, boost::serialization::track_never)
BOOST_CLASS_TRACKING(CCriticalValueEnsemble, boost::serialization::track_always)
