#pragma once
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

// A straight continuous beam: spans laid end to end, one flexural rigidity per
// span and one restraint code per degree of freedom. Node k carries degree of
// freedom 2k (vertical translation) and 2k + 1 (rotation). A code of -1 is a
// fixed support that reports a reaction, 0 is free, a positive code is a spring
// of that stiffness.
class CBeam
{
public:
    CBeam();
    CBeam(const CBeam& other);
    CBeam& operator=(const CBeam& other);
    virtual ~CBeam();

    // Building: set the lengths first, then the rigidities and the restraints.
    void SetvL(const std::vector<double>& lengths);
    void SetEI(double ei);
    void SetvEI(const std::vector<double>& values);
    void SetvR(const std::vector<double>& codes);
    void AddSpan(double length, double ei);
    void UpdateLength();

    std::uint32_t GetNoSpans() const { return m_nSpans; }
    std::uint32_t GetNoRestraints() const { return m_nRestraints; }
    double GetLength() const { return m_Length; }
    double GetSpanLength(std::size_t i) const;

    std::vector<double> GetvL() const { return m_vL; }
    std::vector<double> GetvEI() const { return m_vEI; }
    std::vector<double> GetvR() const { return m_vR; }
    // The same arrays without a copy, for the solver, which reads them at
    // the start of every analysis of a batch.
    const std::vector<double>& ViewvL() const { return m_vL; }
    const std::vector<double>& ViewvEI() const { return m_vEI; }
    const std::vector<double>& ViewvR() const { return m_vR; }

    // x in metres from the left end; a small tolerance before the start counts as on.
    bool IsOnBeam(double x) const;
    // Index of the span holding x, with x turned into its offset in that span;
    // -1 (x unchanged) when x is off the beam.
    int GetSpanIndex(double& x) const;
    // Position of the node carrying the i-th fixed (-1) degree of freedom.
    double GetRestraintPosition(std::size_t i) const;
    // Per span: start + 1 m and end - 1 m, the points an axle is stepped onto.
    std::vector<double> GetSpanInteriorLimits() const;
    // The same into limits, reusing its storage.
    void GetSpanInteriorLimits(std::vector<double>& limits) const;
    // The greatest of them, the first of equal ones (0 for a beam without
    // spans), without making the array: bounding a batch asks it of every analysis.
    double GetGreatestSpanInteriorLimit() const;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(m_nSpans);
        ar& BOOST_SERIALIZATION_NVP(m_nRestraints);
        ar& BOOST_SERIALIZATION_NVP(m_Length);
        ar& BOOST_SERIALIZATION_NVP(m_vL);
        ar& BOOST_SERIALIZATION_NVP(m_vEI);
        ar& BOOST_SERIALIZATION_NVP(m_vR);
    }

private:
    std::uint32_t m_nSpans = 0;
    std::uint32_t m_nRestraints = 0;
    double m_Length = 0.0;
    std::vector<double> m_vL;
    std::vector<double> m_vEI;
    std::vector<double> m_vR;
};

BOOST_CLASS_TRACKING(CBeam, boost::serialization::track_always)
