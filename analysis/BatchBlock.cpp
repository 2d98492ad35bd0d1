#include "analysis/BatchBlock.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

// Large pages for the whole large pages inside the block. Its ends stay in
// small pages, so that it never takes more memory than it was asked for. A
// hint only: where the system does not take it, the block works as well.
void AdviseLargePages(void* p, std::size_t nBytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + nBytes) & ~(kLargePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)nBytes;
#endif
}
} // namespace

CBatchBlock::CBatchBlock(std::size_t nBytes, bool bAligned) : m_nBytes(nBytes)
{
    if (nBytes == 0)
        return;
    // Aligned only where a whole large page fits: smaller arrays gain nothing.
    const std::size_t slack = bAligned && nBytes >= kLargePage ? kLargePage : 0;
    if (nBytes > std::numeric_limits<std::size_t>::max() - slack)
        throw std::bad_alloc();
    m_pHeap = std::malloc(nBytes + slack);
    if (!m_pHeap)
        throw std::bad_alloc();
    const std::uintptr_t heap = reinterpret_cast<std::uintptr_t>(m_pHeap);
    m_pBase = reinterpret_cast<unsigned char*>(slack ? (heap + slack - 1) & ~(kLargePage - 1) : heap);
    AdviseLargePages(m_pBase, nBytes);
}

CBatchBlock::~CBatchBlock()
{
    std::free(m_pHeap);
}

void* CBatchBlock::Take(std::size_t nBytes, std::size_t alignment)
{
    if (!m_pBase)
        return nullptr;
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(m_pBase);
    const std::uintptr_t at = (base + m_nTaken + alignment - 1) & ~std::uintptr_t(alignment - 1);
    const std::size_t offset = at - base;
    if (offset > m_nBytes || nBytes > m_nBytes - offset)
        return nullptr;
    m_nTaken = offset + nBytes;
    return m_pBase + offset;
}

bool CBatchBlock::Holds(const void* p) const
{
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(m_pBase);
    return m_pBase && at >= base && at - base < m_nBytes;
}
