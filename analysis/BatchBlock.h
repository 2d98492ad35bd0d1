#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// One heap block for the arrays a batch makes at once, one entry per
// analysis (its tasks, their settings, every load model's values), made
// once and handed out in order. A batch runs hundreds of thousands of
// analyses: in arrays of their own, their entries would be mapped a small
// page at a time, and every page's first touch traps into the kernel, which
// on some machines costs more than the analysis itself, and in the serial
// parts of a command holds every core up. The block asks for large pages.
class CBatchBlock
{
public:
    // Values that are kept start where the heap puts them, so that the
    // heap holds no more than they take. Working arrays, gone before the
    // command ends, may start on a large page (bAligned), at the cost of
    // address space the heap reserves but no page touches.
    explicit CBatchBlock(std::size_t nBytes, bool bAligned = false);
    ~CBatchBlock();
    CBatchBlock(const CBatchBlock&) = delete;
    CBatchBlock& operator=(const CBatchBlock&) = delete;

    // The next nBytes at the given alignment, or nullptr when the block has
    // no room left. Taken on one thread: arrays are made before a run.
    void* Take(std::size_t nBytes, std::size_t alignment);
    bool Holds(const void* p) const;

private:
    void* m_pHeap = nullptr;
    unsigned char* m_pBase = nullptr;
    std::size_t m_nBytes = 0;
    std::size_t m_nTaken = 0;
};

// Gives an array its room from a batch block while it has room, else from
// the heap; without a block it is the heap's allocator. Room in a block is
// given back when the block goes, with the last array made in it. A copy of
// an array is made on the heap, so that it never keeps a block alive.
template <class T>
class CBatchAllocator
{
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    CBatchAllocator() noexcept = default;
    explicit CBatchAllocator(std::shared_ptr<CBatchBlock> block) noexcept : m_pBlock(std::move(block)) {}
    template <class U>
    CBatchAllocator(const CBatchAllocator<U>& other) noexcept : m_pBlock(other.GetBlock())
    {
    }

    T* allocate(std::size_t n)
    {
        if (m_pBlock)
            if (void* p = m_pBlock->Take(n * sizeof(T), alignof(T)))
                return static_cast<T*>(p);
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (m_pBlock && m_pBlock->Holds(p))
            return;
        std::allocator<T>().deallocate(p, n);
    }
    CBatchAllocator select_on_container_copy_construction() const { return CBatchAllocator(); }

    const std::shared_ptr<CBatchBlock>& GetBlock() const noexcept { return m_pBlock; }

    template <class U>
    bool operator==(const CBatchAllocator<U>& other) const noexcept
    {
        return m_pBlock == other.GetBlock();
    }
    template <class U>
    bool operator!=(const CBatchAllocator<U>& other) const noexcept
    {
        return !(*this == other);
    }

private:
    std::shared_ptr<CBatchBlock> m_pBlock;
};

// An array of a batch, in its block or on the heap.
template <class R>
using CBatchArray = std::vector<R, CBatchAllocator<R>>;

// nArrays empty arrays with room for nEach entries each, all in one block.
template <class R>
std::vector<CBatchArray<R>> MakeBatchArrays(std::size_t nArrays, std::size_t nEach, bool bAligned = false)
{
    auto block = std::make_shared<CBatchBlock>(nArrays * nEach * sizeof(R), bAligned);
    std::vector<CBatchArray<R>> arrays;
    arrays.reserve(nArrays);
    for (std::size_t i = 0; i < nArrays; ++i)
    {
        arrays.emplace_back(CBatchAllocator<R>(block));
        arrays.back().reserve(nEach);
    }
    return arrays;
}

// One empty array with room for n entries, in a block of its own.
template <class R>
CBatchArray<R> MakeBatchArray(std::size_t n, bool bAligned = false)
{
    return std::move(MakeBatchArrays<R>(1, n, bAligned).front());
}
