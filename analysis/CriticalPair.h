#pragma once
#include "analysis/PointLoadEffect.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>

// The greatest and the least of one quantity: load effects for critical
// values, plain numbers for critical ratios.
template <class T>
struct CriticalPair
{
    T Max{};
    T Min{};

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(Max);
        ar& BOOST_SERIALIZATION_NVP(Min);
    }
};

BOOST_CLASS_TRACKING(CriticalPair<PointLoadEffect>, boost::serialization::track_never)
