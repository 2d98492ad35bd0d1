#pragma once
#include "analysis/CriticalPair.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

class CBeam;

// Critical moment, shear and reaction pairs of one bridge. T is a
// CriticalPair of load effects (critical values) or of numbers (ratios).
template <class T>
class CCriticalResults
{
public:
    CCriticalResults() = default;
    CCriticalResults(const CCriticalResults&) = default;
    CCriticalResults& operator=(const CCriticalResults&) = default;
    CCriticalResults(CCriticalResults&&) = default;
    CCriticalResults& operator=(CCriticalResults&&) = default;
    virtual ~CCriticalResults() = default;

    T GetBM() const { return m_BM; }
    T GetSF() const { return m_SF; }
    T GetR(unsigned i) const
    {
        assert(i < m_vR.size());
        return m_vR.at(i);
    }
    std::vector<T> GetvR() const { return m_vR; }
    const std::vector<T>& ViewvR() const { return m_vR; }
    int GetNoReactions() const { return m_nReactions; }
    // The bridge's beam; empty in ratios and in results read from a file.
    std::shared_ptr<CBeam> GetBeam() const { return m_pBeam; }

    void SetBM(const T& pair) { m_BM = pair; }
    void SetSF(const T& pair) { m_SF = pair; }
    // An index beyond the reaction pairs changes nothing.
    void SetR(unsigned i, const T& pair)
    {
        if (i < m_vR.size())
            m_vR[i] = pair;
    }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(m_BM);
        ar& BOOST_SERIALIZATION_NVP(m_SF);
        ar& BOOST_SERIALIZATION_NVP(m_vR);
        m_nReactions = static_cast<std::int32_t>(m_vR.size());
    }

protected:
    std::shared_ptr<CBeam> m_pBeam; // the bridge's beam; not archived
    std::int32_t m_nReactions = 0;
    T m_BM{};
    T m_SF{};
    std::vector<T> m_vR;
};

BOOST_CLASS_TRACKING(CCriticalResults<CriticalPair<PointLoadEffect>>, boost::serialization::track_never)
