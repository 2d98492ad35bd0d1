#pragma once
#include "analysis/BatchBlock.h"
#include "model/BridgeSet.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>

#include <cassert>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

// One result R per bridge of a bridge set, in the set's bridge order. Derived
// ensembles supply the three series that the chart and table views read.
template <class R>
class CCriticalEnsemble
{
public:
    CCriticalEnsemble() = default;
    CCriticalEnsemble(const CCriticalEnsemble&) = default;
    CCriticalEnsemble& operator=(const CCriticalEnsemble&) = default;
    virtual ~CCriticalEnsemble() = default;

    virtual void GetBMSeries(std::vector<double>& max, std::vector<double>& min) const = 0;
    virtual void GetSFSeries(std::vector<double>& max, std::vector<double>& min) const = 0;
    virtual void GetReactionSeries(int i, std::vector<double>& max, std::vector<double>& min) const = 0;

    std::shared_ptr<CBridgeSet> GetBridgeSet() const { return m_pBridgeSet; }
    void SetBridgeSet(std::shared_ptr<CBridgeSet> bridgeSet) { m_pBridgeSet = std::move(bridgeSet); }

    R GetResults(int i) const
    {
        assert(i >= 0 && i < m_nCritResults);
        return m_vCritResults.at(static_cast<std::size_t>(i));
    }
    // Result i where it is, for merges and readers that go through them all.
    const R& ResultAt(std::size_t i) const { return m_vCritResults.at(i); }
    R& ResultAt(std::size_t i) { return m_vCritResults.at(i); }
    void SetResults(unsigned i, R r)
    {
        if (i >= static_cast<unsigned>(m_nCritResults))
            throw std::out_of_range("CCriticalEnsemble: bad index call");
        m_vCritResults[i] = std::move(r);
    }
    void Add(R r)
    {
        ++m_nCritResults;
        m_vCritResults.push_back(std::move(r));
    }
    // Appends them all, in order; into an empty ensemble without a copy.
    void Add(CBatchArray<R> results)
    {
        m_nCritResults += static_cast<std::int32_t>(results.size());
        if (m_vCritResults.empty())
            m_vCritResults = std::move(results);
        else
            m_vCritResults.insert(m_vCritResults.end(), std::make_move_iterator(results.begin()),
                                  std::make_move_iterator(results.end()));
    }
    int GetNoResults() const { return m_nCritResults; }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(m_vCritResults);
        ar& BOOST_SERIALIZATION_NVP(m_pBridgeSet);
        m_nCritResults = static_cast<std::int32_t>(m_vCritResults.size());
    }

protected:
    std::int32_t m_nCritResults = 0;
    std::shared_ptr<CBridgeSet> m_pBridgeSet;
    CBatchArray<R> m_vCritResults;
};
