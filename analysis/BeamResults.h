#pragma once
#include "analysis/Beam.h"
#include "analysis/MbrResults.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <memory>
#include <vector>

// The quantity asked of CBeamResults::GetResults. kReaction is used by the
// envelopes and is not a quantity along the beam.
enum BeamResultsType : std::int32_t
{
    kMoment = 0,
    kShear = 1,
    kRotation = 2,
    kDeflection = 3,
    kReaction = 4
};

// The results of one beam analysis: a copy of the analysed beam, the results
// of every span (left to right) and one reaction per fixed (-1) degree of
// freedom in degree-of-freedom order. Not changed once built.
class CBeamResults
{
public:
    CBeamResults();
    // Keeps its own deep copy of beam.
    CBeamResults(const CBeam* beam, std::vector<CMbrResults> mbrResults, std::vector<double> reactions);
    CBeamResults(const CBeamResults& other);
    CBeamResults(CBeamResults&& other) noexcept;
    CBeamResults& operator=(const CBeamResults& other);
    CBeamResults& operator=(CBeamResults&& other) noexcept;
    virtual ~CBeamResults();

    // One quantity over the whole beam, span after span (n + 3 entries per
    // span). Throws std::runtime_error("Error in choice of BeamResultsType")
    // for kReaction or an unknown type.
    void GetResults(std::vector<double>& x, std::vector<double>& y, BeamResultsType type) const;
    std::vector<double> GetReactions() const { return m_vReactions; }
    std::shared_ptr<CBeam> GetBeam() const { return m_pBeam; }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(m_pBeam);
        ar& BOOST_SERIALIZATION_NVP(m_vMbrRes);
        ar& BOOST_SERIALIZATION_NVP(m_vReactions);
    }

private:
    std::shared_ptr<CBeam> m_pBeam;
    std::vector<CMbrResults> m_vMbrRes;
    std::vector<double> m_vReactions;
};

BOOST_CLASS_TRACKING(CBeamResults, boost::serialization::track_always)
