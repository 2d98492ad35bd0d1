#pragma once
#include "analysis/CriticalPair.h"
#include "analysis/PointLoadEffect.h"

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

    void Start(std::size_t nReactions);
    // The next position: moment and shear at every output point, the reactions.
    void Add(const std::vector<double>& M, const std::vector<double>& V, const std::vector<double>& reactions);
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

    void Fold(Side upper, Side lower, const std::vector<double>& values);
    Entry GetEntry(int type, unsigned i, bool bMax) const;
    static double Where(int type, std::size_t at, const CBeam& beam, const std::vector<double>* points);

    std::uint32_t m_nPositions = 0;
    std::size_t m_nPoints = 0;
    std::vector<std::uint32_t> m_vPeak;           // kSides x points: the position of each entry
    std::vector<double> m_vValue;                 // kSides x points: its value
    std::vector<ReactionExtremes> m_vReactions;   // one per support
};
