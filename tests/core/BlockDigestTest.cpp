#include "file/BlockDigest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// A block changed anywhere, in its whole words or in the bytes after them,
// or cut short, gives another digest.
TEST(BlockDigest, AnyChangedByteOrLengthGivesAnotherDigest)
{
    for (const std::size_t size : {std::size_t{1}, std::size_t{31}, std::size_t{32}, std::size_t{33},
                                   std::size_t{65536}})
    {
        std::string block(size, ' ');
        for (std::size_t i = 0; i < size; ++i)
            block[i] = static_cast<char>('a' + i % 23);
        const std::uint64_t digest = BlockDigest(block);
        for (const std::size_t at : {std::size_t{0}, size / 2, size - 1})
        {
            std::string changed = block;
            changed[at] = static_cast<char>(changed[at] ^ 1);
            EXPECT_NE(BlockDigest(changed), digest) << "size " << size << ", byte " << at;
        }
        EXPECT_NE(BlockDigest(std::string_view(block).substr(0, size - 1)), digest) << "size " << size;
        EXPECT_EQ(BlockDigest(std::string(block)), digest);
    }
}
