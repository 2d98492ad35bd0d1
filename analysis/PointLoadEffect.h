#pragma once
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>

#include <cstdint>

// One load effect: its value, where on the beam it acts and where the load
// model stood when it arose. `type` is a BeamResultsType: 0 moment, 1 shear,
// 4 reaction. Plain record; comparisons look at the value only.
struct PointLoadEffect
{
    PointLoadEffect() = default;
    PointLoadEffect(int type, double val, double xBeam, double xLoadModel)
        : val(val), xBeam(xBeam), xLoadModel(xLoadModel), type(type)
    {
    }

    // Orders by value alone, so maxima and minima keep the earlier of equal entries.
    bool operator<(const PointLoadEffect& other) const { return val < other.val; }

    // Keeps where and when, drops the value: the zero floor and ceiling of envelopes.
    void ZeroValue() { val = 0.0; }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(val);
        ar& BOOST_SERIALIZATION_NVP(xBeam);
        ar& BOOST_SERIALIZATION_NVP(xLoadModel);
        ar& BOOST_SERIALIZATION_NVP(type);
    }

    double val = 0.0;
    double xBeam = 0.0;
    double xLoadModel = 0.0;
    std::int32_t type = 0;
};

BOOST_CLASS_TRACKING(PointLoadEffect, boost::serialization::track_never)
