#pragma once
// Ids of new elements. A file may hold any id, up to the largest an id
// counter can count to; past it the counter must not wrap round to 0 and
// hand out ids already in use.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The id of a new element of the list: its counter plus 1, or, once the
// counter has reached the largest id, the smallest id no element of the list
// has. 0 when every id is taken.
template <class T>
std::uint32_t NextElementId(std::uint32_t nCounter, const std::vector<std::shared_ptr<T>>& list)
{
    if (nCounter < std::numeric_limits<std::uint32_t>::max())
        return nCounter + 1;
    std::vector<std::uint32_t> ids;
    ids.reserve(list.size());
    for (const auto& p : list)
        ids.push_back(p->GetID());
    std::sort(ids.begin(), ids.end());
    std::uint32_t nFree = 1;
    for (std::uint32_t id : ids)
    {
        if (id > nFree)
            break;
        if (id == nFree)
            ++nFree; // 0 after the largest: none is free
    }
    return nFree;
}

// The counter once an element with the id was stored: it never goes down,
// so an id found below the largest leaves it where it is.
inline void CountElementId(std::uint32_t& nCounter, std::uint32_t id)
{
    nCounter = std::max(nCounter, id);
}
