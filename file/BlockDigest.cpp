#include "file/BlockDigest.h"

#include <cstring>

namespace
{
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t RotateLeft(std::uint64_t x, int n)
{
    return (x << n) | (x >> (64 - n));
}

// One-to-one in the lane for a given word.
std::uint64_t Step(std::uint64_t lane, std::uint64_t word)
{
    return RotateLeft(lane + word * kPrime2, 31) * kPrime1;
}

std::uint64_t Word(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}
} // namespace

std::uint64_t BlockDigest(std::string_view block)
{
    std::uint64_t a = kPrime1 + kPrime2;
    std::uint64_t b = kPrime2;
    std::uint64_t c = 0;
    std::uint64_t d = 0 - kPrime1;
    const char* at = block.data();
    const char* const end = at + block.size();
    for (; end - at >= 32; at += 32)
    {
        a = Step(a, Word(at));
        b = Step(b, Word(at + 8));
        c = Step(c, Word(at + 16));
        d = Step(d, Word(at + 24));
    }
    std::uint64_t digest = RotateLeft(a, 1) + RotateLeft(b, 7) + RotateLeft(c, 12) + RotateLeft(d, 18) + block.size();
    for (; at < end; ++at)
        digest = Step(digest, static_cast<unsigned char>(*at));
    digest ^= digest >> 33;
    digest *= kPrime2;
    digest ^= digest >> 29;
    digest *= kPrime1;
    return digest ^ (digest >> 32);
}
