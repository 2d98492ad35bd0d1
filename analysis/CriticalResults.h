#pragma once
#include "analysis/CriticalPair.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

class CBeam;

// The reaction pairs of one bridge, held in place: a bridge of three spans
// rests on four supports. Batches make hundreds of thousands of results at
// once, and a heap block for each would cost an allocation per analysis and
// the threads' turns at the allocator's locks. Slots beyond the pairs are
// neither written nor copied, so that making and moving results touches
// only what they hold.
template <class T>
class CReactionPairs
{
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "reaction pairs are plain records");

public:
    static constexpr std::size_t kCapacity = 4;

    CReactionPairs() = default;
    CReactionPairs(const CReactionPairs& other) { Append(other.begin(), other.end()); }
    CReactionPairs& operator=(const CReactionPairs& other)
    {
        if (this != &other)
        {
            m_nSize = 0;
            Append(other.begin(), other.end());
        }
        return *this;
    }
    // Throws std::length_error for more pairs than the capacity.
    CReactionPairs& operator=(const std::vector<T>& pairs)
    {
        Require(pairs.size());
        m_nSize = 0;
        Append(pairs.data(), pairs.data() + pairs.size());
        return *this;
    }

    std::size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    T& operator[](std::size_t i) { return *std::launder(begin() + i); }
    const T& operator[](std::size_t i) const { return *std::launder(begin() + i); }
    T* begin() { return reinterpret_cast<T*>(m_slots); }
    T* end() { return begin() + m_nSize; }
    const T* begin() const { return reinterpret_cast<const T*>(m_slots); }
    const T* end() const { return begin() + m_nSize; }

    // n pairs, new ones default; throws std::length_error beyond the capacity.
    void resize(std::size_t n)
    {
        Require(n);
        for (std::size_t i = m_nSize; i < n; ++i)
            new (begin() + i) T{};
        m_nSize = static_cast<std::uint32_t>(n);
    }
    void reserve(std::size_t n) const { Require(n); }
    void push_back(const T& pair)
    {
        Require(m_nSize + std::size_t(1));
        new (end()) T(pair);
        ++m_nSize;
    }
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

private:
    static void Require(std::size_t n)
    {
        if (n > kCapacity)
            throw std::length_error("A bridge has at most four supports");
    }
    void Append(const T* first, const T* last)
    {
        for (; first != last; ++first)
        {
            new (end()) T(*first);
            ++m_nSize;
        }
    }

    alignas(T) unsigned char m_slots[kCapacity * sizeof(T)];
    std::uint32_t m_nSize = 0;
};

// Critical moment, shear and reaction pairs of one bridge. T is a
// CriticalPair of load effects (critical values) or of numbers (ratios).
// Not polymorphic: results are held by value, many to a batch.
template <class T>
class CCriticalResults
{
public:
    CCriticalResults() = default;

    T GetBM() const { return m_BM; }
    T GetSF() const { return m_SF; }
    T GetR(unsigned i) const
    {
        assert(i < m_vR.size());
        if (i >= m_vR.size())
            throw std::out_of_range("CCriticalResults: no such reaction");
        return m_vR[i];
    }
    std::vector<T> GetvR() const { return m_vR.ToVector(); }
    const CReactionPairs<T>& ViewvR() const { return m_vR; }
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

    // Archived as a list of reaction pairs, as they always were.
    template <class Archive>
    void save(Archive& ar, const unsigned int /*version*/) const
    {
        ar& BOOST_SERIALIZATION_NVP(m_BM);
        ar& BOOST_SERIALIZATION_NVP(m_SF);
        std::vector<T> pairs = m_vR.ToVector();
        ar& boost::serialization::make_nvp("m_vR", pairs);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(m_BM);
        ar& BOOST_SERIALIZATION_NVP(m_SF);
        std::vector<T> pairs;
        ar& boost::serialization::make_nvp("m_vR", pairs);
        // More pairs than any bridge has supports are kept as none, which
        // fits no bridge set: reading goes on without throwing from inside
        // the archive, and the results are then shown as a misfit.
        if (pairs.size() > CReactionPairs<T>::kCapacity)
            pairs.clear();
        m_vR = pairs;
        m_nReactions = static_cast<std::int32_t>(pairs.size());
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

protected:
    std::shared_ptr<CBeam> m_pBeam; // the bridge's beam; not archived
    std::int32_t m_nReactions = 0;
    T m_BM{};
    T m_SF{};
    CReactionPairs<T> m_vR;
};

BOOST_CLASS_TRACKING(CCriticalResults<CriticalPair<PointLoadEffect>>, boost::serialization::track_never)
