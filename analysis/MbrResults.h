#pragma once
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <cstddef>
#include <vector>

// Results of one span at its sample points: position (from the left end of the
// beam once finished), bending moment (sagging positive), shear (dM/dx),
// rotation and deflection (upward positive). All five arrays have one entry per
// position.
class CMbrResults
{
public:
    CMbrResults();
    explicit CMbrResults(std::size_t n);
    CMbrResults(const CMbrResults& other);
    CMbrResults(CMbrResults&& other) noexcept;
    CMbrResults& operator=(const CMbrResults& other);
    CMbrResults& operator=(CMbrResults&& other) noexcept;

    // Every array becomes n zeros.
    void Resize(std::size_t n);
    bool SizesEqual(std::size_t n) const;
    // Sums other's M, V, R and D into this one; positions are left alone.
    // Throws std::runtime_error("Results vectors different size") on a size mismatch.
    void Add(const CMbrResults& other);
    void DivideByEI(double ei);

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(x);
        ar& BOOST_SERIALIZATION_NVP(M);
        ar& BOOST_SERIALIZATION_NVP(V);
        ar& BOOST_SERIALIZATION_NVP(R);
        ar& BOOST_SERIALIZATION_NVP(D);
    }

    std::vector<double> x;
    std::vector<double> M;
    std::vector<double> V;
    std::vector<double> R;
    std::vector<double> D;
};
