#pragma once
#include "analysis/PointLoadEffect.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <vector>

// Upper and lower envelope of one effect kind over the beam's output points,
// or, for a support reaction, its series over the load positions split into
// the non-negative (vMax) and non-positive (vMin) parts.
class CEnvelope
{
public:
    CEnvelope() = default; // archive loader only; m_Type comes from the file
    explicit CEnvelope(int type) : m_Type(type) {}
    virtual ~CEnvelope() = default;

    // Selector 0: xBeam, 1: xLoadModel, 2: val; any other gives an empty array.
    static std::vector<double> ExtractComponent(const std::vector<PointLoadEffect>& effects, int selector);

    std::vector<double> GetValues(bool bMax) const { return ExtractComponent(Side(bMax), 2); }
    std::vector<double> GetBeamPositions(bool bMax) const { return ExtractComponent(Side(bMax), 0); }
    std::vector<double> GetLoadModelPositions(bool bMax) const { return ExtractComponent(Side(bMax), 1); }

    int GetType() const { return m_Type; }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(vMax);
        ar& BOOST_SERIALIZATION_NVP(vMin);
        ar& BOOST_SERIALIZATION_NVP(m_Type);
    }

    std::vector<PointLoadEffect> vMax;
    std::vector<PointLoadEffect> vMin;

private:
    const std::vector<PointLoadEffect>& Side(bool bMax) const { return bMax ? vMax : vMin; }

    std::int32_t m_Type = 0;
};

BOOST_CLASS_TRACKING(CEnvelope, boost::serialization::track_always)
