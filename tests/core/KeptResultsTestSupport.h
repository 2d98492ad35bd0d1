/*
 * Gives the tests a way to demand that two sets of analysis results agree in every bit, plus a
 * reference moving-load run to compare against. Each ExpectSameBits overload compares doubles
 * through Bits, so 0.0 against -0.0, or a difference in the last bit, fails. The overloads for
 * larger results pass each part down to the smaller ones: beam results to vectors and the beam,
 * envelope results to envelopes, and critical values to pairs and point effects. FullMovingLoad
 * walks the positions that a CMovingLoadAnalysis picks, but solves each one from scratch.
 */
#pragma once

// Bit-for-bit comparison of analysis results, and the moving-load analysis
// done the long way: every position solved in full and handed to AddResult.

#include "analysis/Beam.h"
#include "analysis/BeamResults.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/Envelope.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/SinglePosAnalysis.h"
#include "model/LoadModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Copies the object representation of the double with memcpy, so two values are equal here only
// when every bit matches, sign of zero included.
inline std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline void ExpectSameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    // A fatal assertion in a helper leaves only the helper, so the caller goes on; the size check
    // comes first so that the loop never reads past the end of b.
    ASSERT_EQ(a.size(), b.size());
    // The failure message gives the index and both values, because a bit difference can print as
    // the same decimal.
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(Bits(a[i]), Bits(b[i])) << "entry " << i << ": " << a[i] << " against " << b[i];
}

inline void ExpectSameBits(const PointLoadEffect& a, const PointLoadEffect& b)
{
    ASSERT_EQ(Bits(a.val), Bits(b.val));
    ASSERT_EQ(Bits(a.xBeam), Bits(b.xBeam));
    ASSERT_EQ(Bits(a.xLoadModel), Bits(b.xLoadModel));
    ASSERT_EQ(a.type, b.type);
}

inline void ExpectSameBits(const std::vector<PointLoadEffect>& a, const std::vector<PointLoadEffect>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // Tags any failure from the nested comparison with the entry index, since the inner
        // assertions do not know it.
        SCOPED_TRACE(i);
        ExpectSameBits(a[i], b[i]);
    }
}

inline void ExpectSameBits(const CEnvelope& a, const CEnvelope& b)
{
    // A non-fatal check, so that envelopes of different types still have their values compared.
    EXPECT_EQ(a.GetType(), b.GetType());
    ExpectSameBits(a.vMax, b.vMax);
    ExpectSameBits(a.vMin, b.vMin);
}

inline void ExpectSameBits(const CEnvelopeResults& a, const CEnvelopeResults& b)
{
    ASSERT_EQ(a.GetNoLoadPositions(), b.GetNoLoadPositions());
    ExpectSameBits(*a.GetBMDEnvelope(), *b.GetBMDEnvelope());
    ExpectSameBits(*a.GetSFDEnvelope(), *b.GetSFDEnvelope());
    // Walks a's reaction envelopes until a returns null and dereferences b's at the same index, so
    // b needs at least as many; any extra envelopes in b are not compared.
    for (unsigned i = 0; a.GetReactionEnvelope(i); ++i)
        ExpectSameBits(*a.GetReactionEnvelope(i), *b.GetReactionEnvelope(i));
}

inline void ExpectSameBits(const CriticalPair<PointLoadEffect>& a, const CriticalPair<PointLoadEffect>& b)
{
    ExpectSameBits(a.Max, b.Max);
    ExpectSameBits(a.Min, b.Min);
}

inline void ExpectSameBits(const CCriticalValueResults& a, const CCriticalValueResults& b)
{
    ExpectSameBits(a.GetBM(), b.GetBM());
    ExpectSameBits(a.GetSF(), b.GetSF());
    // Checks the sizes first so that the indexed loop stays inside both vectors.
    ASSERT_EQ(a.GetvR().size(), b.GetvR().size());
    for (std::size_t i = 0; i < a.GetvR().size(); ++i)
        ExpectSameBits(a.GetvR()[i], b.GetvR()[i]);
}

inline void ExpectSameBits(const CBeam& a, const CBeam& b)
{
    ExpectSameBits(a.GetvL(), b.GetvL());
    ExpectSameBits(a.GetvEI(), b.GetvEI());
    ExpectSameBits(a.GetvR(), b.GetvR());
    EXPECT_EQ(Bits(a.GetLength()), Bits(b.GetLength()));
}

// Every value a solved beam gives back.
inline void ExpectSameBits(const CBeamResults& a, const CBeamResults& b)
{
    // Each kind of result comes back as a pair of x and y vectors, and both are compared.
    for (BeamResultsType type : {kMoment, kShear, kRotation, kDeflection})
    {
        SCOPED_TRACE(type);
        std::vector<double> ax, ay, bx, by;
        a.GetResults(ax, ay, type);
        b.GetResults(bx, by, type);
        ExpectSameBits(ax, bx);
        ExpectSameBits(ay, by);
    }
    ExpectSameBits(a.GetReactions(), b.GetReactions());
    // The beam the results were solved on is compared as well: its span lists and its length.
    ExpectSameBits(*a.GetBeam(), *b.GetBeam());
}

// The moving-load analysis as it was first written: the same positions, each
// solved in full by the single-position analysis and taken in by AddResult.
inline std::shared_ptr<CEnvelopeResults> FullMovingLoad(const std::shared_ptr<CBeam>& beam,
                                                        const std::shared_ptr<CLoadModel>& model,
                                                        bool bUseStepDistance, unsigned* pnNoSteps,
                                                        double* pdStepDistance)
{
    // This object is used only for its step choice: Prepare writes the step count and distance
    // through the pointers, and NextPosition picks each later position.
    CMovingLoadAnalysis stepping(beam, model);
    stepping.Prepare(bUseStepDistance, pnNoSteps, pdStepDistance);
    // Read after Prepare, because Prepare is what sets the step distance.
    const double step = *pdStepDistance;
    auto results = std::make_shared<CEnvelopeResults>(beam);
    CSinglePosAnalysis single(beam, model);
    // The train starts one step short of the beam and steps until it has passed beam length plus
    // train length plus one step. For example, with a 10 beam, a 3 train and a 0.5 step, x starts
    // at -0.5 and the loop runs while x < 13.5.
    for (double x = -step; x < beam->GetLength() + model->GetLength() + step; x = stepping.NextPosition(x))
        results->AddResult(PositionResults{single.Run(x), x});
    return results;
}
