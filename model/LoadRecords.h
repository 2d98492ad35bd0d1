#pragma once
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>

// The loads of a load model, held by value. Locations are metres along the
// train, larger is further forward.

// A load per metre over the whole bridge, wherever the train stands.
struct UniformLoad
{
    double magnitude = 0.0;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(magnitude);
    }
};

// An axle load.
struct PointLoad
{
    double magnitude = 0.0;
    double location = 0.0;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(magnitude);
        ar& BOOST_SERIALIZATION_NVP(location);
    }
};

// A load per metre from location forward over cover metres.
struct PartialUDLoad
{
    double magnitude = 0.0;
    double location = 0.0;
    double cover = 0.0;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(magnitude);
        ar& BOOST_SERIALIZATION_NVP(location);
        ar& BOOST_SERIALIZATION_NVP(cover);
    }
};

BOOST_CLASS_TRACKING(UniformLoad, boost::serialization::track_never)
BOOST_CLASS_TRACKING(PointLoad, boost::serialization::track_never)
BOOST_CLASS_TRACKING(PartialUDLoad, boost::serialization::track_never)
