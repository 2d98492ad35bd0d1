#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// One heap block that holds the results of a whole command (every load
// model's array of values), made once and handed out in order. A batch
// makes hundreds of thousands of results at once: in arrays of their own
// each would be mapped a small page at a time, and every page's first touch
// traps into the kernel, which on some machines costs more than the
// analysis that fills it. The block asks for large pages, so the threads
// that fill it seldom wait on the kernel's locks.
class CResultsBlock
{
public:
    explicit CResultsBlock(std::size_t nBytes);
    ~CResultsBlock();
    CResultsBlock(const CResultsBlock&) = delete;
    CResultsBlock& operator=(const CResultsBlock&) = delete;

    // The next nBytes at the given alignment, or nullptr when the block has
    // no room left. Taken on one thread: arrays are made before a run.
    void* Take(std::size_t nBytes, std::size_t alignment);
    bool Holds(const void* p) const;

private:
    unsigned char* m_pBase = nullptr;
    std::size_t m_nBytes = 0;
    std::size_t m_nTaken = 0;
};

// Gives an array its room from a results block while it has room, else from
// the heap; without a block it is the heap's allocator. Room in a block is
// given back when the block goes, with the last array made in it. A copy of
// an array is made on the heap, so that it never keeps a block alive.
template <class T>
class CResultsAllocator
{
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    CResultsAllocator() noexcept = default;
    explicit CResultsAllocator(std::shared_ptr<CResultsBlock> block) noexcept : m_pBlock(std::move(block)) {}
    template <class U>
    CResultsAllocator(const CResultsAllocator<U>& other) noexcept : m_pBlock(other.GetBlock())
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
    CResultsAllocator select_on_container_copy_construction() const { return CResultsAllocator(); }

    const std::shared_ptr<CResultsBlock>& GetBlock() const noexcept { return m_pBlock; }

    template <class U>
    bool operator==(const CResultsAllocator<U>& other) const noexcept
    {
        return m_pBlock == other.GetBlock();
    }
    template <class U>
    bool operator!=(const CResultsAllocator<U>& other) const noexcept
    {
        return !(*this == other);
    }

private:
    std::shared_ptr<CResultsBlock> m_pBlock;
};

// An array of results, in a results block or on the heap.
template <class R>
using CResultsArray = std::vector<R, CResultsAllocator<R>>;

// nArrays empty arrays with room for nEach results each, all in one block.
template <class R>
std::vector<CResultsArray<R>> MakeResultsArrays(std::size_t nArrays, std::size_t nEach)
{
    auto block = std::make_shared<CResultsBlock>(nArrays * nEach * sizeof(R));
    std::vector<CResultsArray<R>> arrays;
    arrays.reserve(nArrays);
    for (std::size_t i = 0; i < nArrays; ++i)
    {
        arrays.emplace_back(CResultsAllocator<R>(block));
        arrays.back().reserve(nEach);
    }
    return arrays;
}
