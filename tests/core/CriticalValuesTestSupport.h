#pragma once

// Critical values made by hand for the reference-set and ratio tests.

#include "analysis/CriticalValueResults.h"

#include <cstdint>
#include <vector>

using Pair = CriticalPair<PointLoadEffect>;

// Critical values with chosen pairs, as a bridge-range analysis would leave them.
struct ChosenResults : CCriticalValueResults
{
    ChosenResults(const Pair& bm, const Pair& sf, const std::vector<Pair>& reactions)
    {
        m_BM = bm;
        m_SF = sf;
        m_vR = reactions;
        m_nReactions = static_cast<std::int32_t>(reactions.size());
    }
};
