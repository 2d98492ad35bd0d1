#pragma once
#include "analysis/CriticalPair.h"
#include "analysis/PointLoadEffect.h"
#include "analysis/RoundOffZero.h"
#include "analysis/VectorWidth.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CBeam;

// The envelopes of one moving-load analysis while its positions come in, by
// position number: for every output point the greatest max(effect, 0) and
// the least min(effect, 0) of moment and shear so far, with the position
// each came from, and for every support reaction its greatest and least
// series entry. The critical values of an analysis are taken here.
// Start readies it for the next analysis in the storage it already has.
class CEnvelopeFold
{
public:
    // Envelope sides, in the order the positions fold into them.
    enum Side
    {
        kMomentMax,
        kMomentMin,
        kShearMax,
        kShearMin,
        kSides
    };

    // bCriticalOnly: of moment and shear, only what GetCriticalPair reads is
    // kept, not the envelopes (GetPeaks then has nothing to give).
    void Start(std::size_t nReactions, bool bCriticalOnly = false);
    // The next position: moment and shear at every output point, the reactions.
    void Add(const std::vector<double>& M, const std::vector<double>& V, const std::vector<double>& reactions);
    // Add of M and V as ClearRoundOff with bounds leaves them, cleared while
    // they are folded rather than in a pass of their own.
    void Add(const std::vector<double>& M, const std::vector<double>& V, const std::vector<double>& reactions,
             const RoundOffBounds& bounds);
    // False once an effect that is not a number came in while only the
    // critical entries are kept: they may then differ from those of whole
    // envelopes, and the positions are to be folded again, whole.
    bool IsExact() const { return !m_bNotANumber; }
    // Frees the storage.
    void Release();

    std::uint32_t GetNoPositions() const { return m_nPositions; }
    std::size_t GetNoPoints() const { return m_nPoints; }
    // The position each entry of a side comes from, point by point.
    const std::uint32_t* GetPeaks(Side side) const { return m_vPeak.data() + side * m_nPoints; }
    std::uint64_t GetHeapBytes() const;

    // The critical pair of the moment (type 0) or shear (1) envelope, or of
    // reaction series i (type 4): the greatest vMax and the least vMin entry,
    // the first of equal ones. points: where the output points lie, or
    // nullptr for those of the beam; loadPosition(k): where position k stood.
    template <class LoadPosition>
    CriticalPair<PointLoadEffect> GetCriticalPair(int type, unsigned i, const CBeam& beam,
                                                  const std::vector<double>* points,
                                                  LoadPosition loadPosition) const
    {
        CriticalPair<PointLoadEffect> pair;
        const Entry upper = GetEntry(type, i, true);
        const Entry lower = GetEntry(type, i, false);
        pair.Max = PointLoadEffect(type, upper.val, Where(type, upper.at, beam, points), loadPosition(upper.position));
        pair.Min = PointLoadEffect(type, lower.val, Where(type, lower.at, beam, points), loadPosition(lower.position));
        return pair;
    }

    // What a reaction series holds of reaction r: r, or zero where r lies
    // on the other side of zero (beyond the tolerance).
    static double ReactionEntry(double r, bool bMax);

private:
    struct Entry
    {
        double val;
        std::size_t at; // output point or support
        std::uint32_t position;
    };
    struct ReactionExtremes
    {
        Entry max;
        Entry min;
    };

    // wide: the build of the loops, chosen once for every pass of a position.
    // bound: of round-off, each value as ClearRoundOff leaves it (a negative
    // bound leaves every value as it is).
    void Fold(Side upper, Side lower, const std::vector<double>& values, double bound, bool wide);
    void FoldCritical(Side upper, Side lower, const std::vector<double>& values, double bound, bool wide);
    void FoldCriticalFirst(Side upper, Side lower, const double* in, std::size_t n, double bound, bool wide);
    // The greatest and least of n > 0 values; false when one is not a number.
    static bool Extremes(const double* in, std::size_t n, double& greatest, double& least);
    QEL_WIDE_VECTORS static bool ExtremesWide(const double* in, std::size_t n, double& greatest, double& least);
    // The first of n values equal to value, which one of them is.
    static std::size_t FirstEqual(const double* in, std::size_t n, double value, bool wide);
    QEL_WIDE_VECTORS static std::size_t FirstEqualWide(const double* in, std::size_t n, double value);
    // The first of n values within bound of zero (n when none is).
    static std::size_t FirstWithin(const double* in, std::size_t n, double bound);
    // The index of the first of n values that clears to value, and the value it clears to.
    static std::size_t FirstCleared(const double* in, std::size_t n, double value, double bound, bool wide);
    static void FoldEntries(const double* in, std::size_t n, double bound, std::uint32_t position, double* high,
                            double* low, std::uint32_t* highAt, std::uint32_t* lowAt);
    QEL_WIDE_VECTORS static void FoldWide(const double* in, std::size_t n, double bound, std::uint32_t position,
                                          double* high, double* low, std::uint32_t* highAt, std::uint32_t* lowAt);
    Entry GetEntry(int type, unsigned i, bool bMax) const;
    static double Where(int type, std::size_t at, const CBeam& beam, const std::vector<double>* points);

    std::uint32_t m_nPositions = 0;
    std::size_t m_nPoints = 0;
    std::vector<std::uint32_t> m_vPeak;           // kSides x points: the position of each entry
    std::vector<double> m_vValue;                 // kSides x points: its value
    std::vector<ReactionExtremes> m_vReactions;   // one per support
    bool m_bCriticalOnly = false;
    bool m_bNotANumber = false;
    Entry m_critical[kSides] = {};                // with bCriticalOnly: each side's critical entry
    std::vector<double> m_vClipped;               // with bCriticalOnly: the first position's entries
};
