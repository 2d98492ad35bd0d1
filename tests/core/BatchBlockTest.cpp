#include "analysis/CriticalValueEnsemble.h"
#include "analysis/BatchBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace
{
bool InBlock(const std::shared_ptr<CBatchBlock>& block, const void* p)
{
    return block && block->Holds(p);
}
} // namespace

// Arrays made together share one block, each in room of its own, in order.
TEST(BatchBlock, ArraysMadeTogetherShareOneBlockWithoutOverlapping)
{
    auto arrays = MakeBatchArrays<CCriticalValueResults>(3, 5);
    const auto block = arrays[0].get_allocator().GetBlock();
    ASSERT_NE(block, nullptr);
    for (auto& a : arrays)
    {
        EXPECT_EQ(a.get_allocator().GetBlock(), block);
        a.resize(5);
        EXPECT_TRUE(InBlock(block, a.data()));
        EXPECT_TRUE(InBlock(block, a.data() + 4));
    }
    EXPECT_EQ(arrays[1].data(), arrays[0].data() + 5);
    EXPECT_EQ(arrays[2].data(), arrays[1].data() + 5);
}

// An array that outgrows its room moves to the heap; a copy is made on the
// heap and never keeps the block alive; the block goes with its last array.
TEST(BatchBlock, CopiesAndGrowthLeaveTheBlockAndItGoesWithItsLastArray)
{
    std::weak_ptr<CBatchBlock> watched;
    CBatchArray<CCriticalValueResults> copy;
    {
        auto arrays = MakeBatchArrays<CCriticalValueResults>(2, 4);
        watched = arrays[0].get_allocator().GetBlock();
        arrays[0].resize(4);
        arrays[1].resize(4);
        arrays[1].resize(9); // beyond the block: to the heap
        EXPECT_FALSE(InBlock(watched.lock(), arrays[1].data()));
        copy = arrays[0];
        EXPECT_EQ(copy.get_allocator().GetBlock(), nullptr);
        EXPECT_FALSE(InBlock(watched.lock(), copy.data()));

        CCriticalValueEnsemble ensemble;
        ensemble.Add(std::move(arrays[0]));
        const CCriticalValueEnsemble copied = ensemble;
        EXPECT_FALSE(InBlock(watched.lock(), &copied.ResultAt(0)));
        EXPECT_TRUE(InBlock(watched.lock(), &ensemble.ResultAt(0)));
    }
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(copy.size(), 4u);
}

// A block hands out no more than it holds, at the alignment asked for.
TEST(BatchBlock, TakesWithinItsBytesAtTheAlignmentAskedFor)
{
    CBatchBlock block(100);
    void* a = block.Take(10, 1);
    void* b = block.Take(16, 16);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
    EXPECT_EQ(block.Take(100, 1), nullptr);
    EXPECT_FALSE(block.Holds(static_cast<char*>(a) + 100));
    CBatchBlock empty(0);
    EXPECT_EQ(empty.Take(1, 1), nullptr);
}

// A working block of a large page or more starts on a large page; a smaller
// one, or one of kept values, starts where the heap puts it.
TEST(BatchBlock, AWorkingBlockStartsOnALargePageWhereOneFits)
{
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const struct
    {
        std::size_t nBytes;
        bool bAligned;
    } cases[] = {{3 * kLargePage, true}, {kLargePage, true}};
    for (const auto& c : cases)
    {
        CBatchBlock block(c.nBytes, c.bAligned);
        void* p = block.Take(c.nBytes, 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kLargePage, 0u) << c.nBytes;
        EXPECT_TRUE(block.Holds(static_cast<char*>(p) + c.nBytes - 1));
        EXPECT_EQ(block.Take(1, 1), nullptr);
    }
    CBatchBlock small(kLargePage / 2, true);
    EXPECT_NE(small.Take(kLargePage / 2, 1), nullptr);
}
