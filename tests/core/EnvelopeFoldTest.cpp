#include "analysis/EnvelopeFold.h"
#include "tests/core/BeamTestSupport.h"

#include "tests/core/VectorWidthTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// The critical entries a fold keeps alone are, bit for bit, those of whole
// envelopes: over positions full of ties, zeros of both signs and
// infinities, in the baseline and the wide build; an effect that is not a
// number is owned up to, so that the positions can be folded whole instead.
namespace
{
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Effects drawn from a few values, so that ties are everywhere.
std::vector<std::vector<double>> Positions(std::mt19937& random, std::size_t nPositions, std::size_t nPoints)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0, -0.0, 1.0, -1.0, 2.5, -2.5, 7.0, -7.0, 1e-300, -1e300, inf, -inf};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(values) - 1);
    std::uniform_int_distribution<int> rare(0, 99);
    std::vector<std::vector<double>> positions(nPositions, std::vector<double>(nPoints));
    for (auto& position : positions)
        for (double& value : position)
        {
            value = values[pick(random)];
            // Infinities and huge values now and then only, so that later positions still count.
            if (std::abs(value) > 1e299 && rare(random) > 2)
                value = 0.5;
        }
    return positions;
}

class EnvelopeFoldCritical : public CVectorWidthTest
{
};
} // namespace

TEST_P(EnvelopeFoldCritical, KeepsTheEntriesOfWholeEnvelopes)
{
    const auto beam = BridgeBeam({10.0, 10.0});
    const std::vector<double> reactions(beam->GetNoRestraints(), 1.0);
    const auto loadPosition = [](std::uint32_t k) { return 0.5 * k; };
    std::mt19937 random(29);
    for (int round = 0; round < 400; ++round)
    {
        const std::size_t nPoints = 1 + round % 23;
        const std::size_t nPositions = 1 + round % 17;
        const auto M = Positions(random, nPositions, nPoints);
        const auto V = Positions(random, nPositions, nPoints);
        CEnvelopeFold whole;
        CEnvelopeFold critical;
        whole.Start(reactions.size());
        critical.Start(reactions.size(), true);
        for (std::size_t k = 0; k < nPositions; ++k)
        {
            whole.Add(M[k], V[k], reactions);
            critical.Add(M[k], V[k], reactions);
        }
        ASSERT_TRUE(critical.IsExact());
        std::vector<double> points(nPoints);
        for (std::size_t i = 0; i < nPoints; ++i)
            points[i] = static_cast<double>(i);
        for (int type : {0, 1})
        {
            const auto expected = whole.GetCriticalPair(type, 0, *beam, &points, loadPosition);
            const auto actual = critical.GetCriticalPair(type, 0, *beam, &points, loadPosition);
            for (const auto& [e, a] : {std::pair{expected.Max, actual.Max}, std::pair{expected.Min, actual.Min}})
            {
                EXPECT_TRUE(SameBits(e.val, a.val)) << "round " << round << ": " << e.val << " against " << a.val;
                EXPECT_EQ(e.xBeam, a.xBeam) << "round " << round;
                EXPECT_EQ(e.xLoadModel, a.xLoadModel) << "round " << round;
            }
        }
    }
}

// At every point of arrays long enough for every loop of both builds (16
// entries a turn, then 4, then one by one), in the first position and a later one.
TEST_P(EnvelopeFoldCritical, OwnsUpToAnEffectThatIsNotANumber)
{
    const std::vector<double> reactions(2, 0.0);
    std::mt19937 random(7);
    for (std::size_t nPoints : {1u, 2u, 3u, 4u, 5u, 9u, 16u, 17u, 20u, 23u, 35u, 103u})
        for (std::size_t at = 0; at < nPoints; ++at)
            for (std::size_t first : {std::size_t(0), std::size_t(3)})
                for (bool inShear : {false, true})
                {
                    auto M = Positions(random, 6, nPoints);
                    auto V = M;
                    (inShear ? V : M)[first][at] = std::numeric_limits<double>::quiet_NaN();
                    CEnvelopeFold critical;
                    critical.Start(reactions.size(), true);
                    for (std::size_t k = 0; k < M.size(); ++k)
                        critical.Add(M[k], V[k], reactions);
                    EXPECT_FALSE(critical.IsExact()) << "not a number at point " << at << " of " << nPoints
                                                     << ", position " << first << (inShear ? ", shear" : ", moment");
                }
    CEnvelopeFold numbers;
    numbers.Start(reactions.size(), true);
    for (const auto& position : Positions(random, 6, 9))
        numbers.Add(position, position, reactions);
    EXPECT_TRUE(numbers.IsExact());
}

QEL_INSTANTIATE_FOR_BOTH_WIDTHS(EnvelopeFoldCritical);

// Whole envelopes, effects not a number included, fold to the same entries
// in the baseline and the wide build.
TEST(EnvelopeFold, BothBuildsFoldTheSameEnvelopes)
{
    if (!HasWideVectors())
        GTEST_SKIP() << "this processor has no wide vectors";
    const VectorWidth before = GetVectorWidth();
    const auto beam = BridgeBeam({10.0});
    const std::vector<double> reactions(beam->GetNoRestraints(), 1.0);
    const auto loadPosition = [](std::uint32_t k) { return 0.5 * k; };
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round)
    {
        const std::size_t nPoints = 1 + round % 19;
        auto M = Positions(random, 1 + round % 13, nPoints);
        const auto V = Positions(random, M.size(), nPoints);
        if (round % 3 == 0)
            M[round % M.size()][round % nPoints] = std::numeric_limits<double>::quiet_NaN();
        CEnvelopeFold folds[2];
        for (int f = 0; f < 2; ++f)
        {
            SetVectorWidth(f == 0 ? VectorWidth::kBaseline : VectorWidth::kWide);
            folds[f].Start(reactions.size());
            for (std::size_t k = 0; k < M.size(); ++k)
                folds[f].Add(M[k], V[k], reactions);
        }
        SetVectorWidth(before);
        for (int side = 0; side < CEnvelopeFold::kSides; ++side)
            for (std::size_t i = 0; i < nPoints; ++i)
                EXPECT_EQ(folds[0].GetPeaks(CEnvelopeFold::Side(side))[i],
                          folds[1].GetPeaks(CEnvelopeFold::Side(side))[i])
                    << "round " << round << ", side " << side << ", point " << i;
        std::vector<double> points(nPoints);
        for (int type : {0, 1})
        {
            const auto a = folds[0].GetCriticalPair(type, 0, *beam, &points, loadPosition);
            const auto b = folds[1].GetCriticalPair(type, 0, *beam, &points, loadPosition);
            EXPECT_TRUE(SameBits(a.Max.val, b.Max.val) && SameBits(a.Min.val, b.Min.val)) << "round " << round;
        }
    }
}
