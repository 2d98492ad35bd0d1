/*
 * Collects the positions of one moving-load analysis and answers for their envelopes, critical
 * values and reaction series. Positions come in either whole, as PositionResults stored in
 * m_vResults through AddResult, or compactly through m_pKept via AddSolution, once KeepPositions
 * has set it up before the first position. Each position is folded into m_fold as it arrives.
 * FinishPositions takes the critical pairs, copies the fold's peak positions to m_vPeak and frees
 * the fold; no position may come in afterwards. Envelope values are obtained by solving again each
 * position the peaks name. When m_pLoaded is set, its stored envelopes answer instead.
 */
#include "analysis/EnvelopeResults.h"

#include "analysis/BeamResults.h"
#include "analysis/Settings.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

namespace
{
// Effect types as PointLoadEffect and CEnvelopeFold::GetCriticalPair number them: moment 0, shear
// 1, support reaction 4.
constexpr int kMomentType = 0;
constexpr int kShearType = 1;
constexpr int kReactionType = 4;

// Ties keep a, so when MaxEffects folds b into a, the effect already in a stays where the two
// compare equal.
const PointLoadEffect& Larger(const PointLoadEffect& a, const PointLoadEffect& b)
{
    return a < b ? b : a;
}

// Ties keep a here too, as in Larger.
const PointLoadEffect& Smaller(const PointLoadEffect& a, const PointLoadEffect& b)
{
    return b < a ? b : a;
}

// The throw still stops release builds, where the assert does nothing, so the element-wise loops
// below never index past the shorter array.
void RequireSameLength(std::size_t a, std::size_t b)
{
    assert(a == b);
    if (a != b)
        throw std::logic_error("Envelope arrays differ in length");
}

// What an envelope side keeps of an effect: max(effect, 0) above, min(effect, 0) below.
double Upper(double val)
{
    return val < 0.0 ? 0.0 : val;
}

double Lower(double val)
{
    return 0.0 < val ? 0.0 : val;
}

// The first greatest (bMax) or least entry, as std::max_element and std::min_element pick it.
template <class ValueAt>
std::size_t Extreme(std::size_t n, bool bMax, ValueAt valueAt)
{
    // Ties keep the earlier index: for values {3, 5, 5} with bMax, i = 1 moves best to 1 and i = 2
    // leaves it there, giving 1. With n of zero it returns 0, so callers check for no entries
    // first.
    std::size_t best = 0;
    for (std::size_t i = 1; i < n; ++i)
    {
        const bool better = bMax ? valueAt(best) < valueAt(i) : valueAt(i) < valueAt(best);
        if (better)
            best = i;
    }
    return best;
}

// Returned rather than thrown, so each caller throws it at its own check.
std::invalid_argument NoEffects()
{
    return std::invalid_argument("No load effects to take critical values from");
}
} // namespace

// Start sizes the reaction series from the beam's restraint count and keeps whole envelopes, since
// GetEnvelopeEffects reads every peak.
CEnvelopeResults::CEnvelopeResults(std::shared_ptr<CBeam> beam)
    : m_pBeam(std::move(beam)), m_nReactions(static_cast<std::int32_t>(m_pBeam->GetNoRestraints()))
{
    m_fold.Start(static_cast<std::size_t>(m_nReactions));
}

CEnvelopeResults::~CEnvelopeResults() = default;

void CEnvelopeResults::AddResult(PositionResults r)
{
    // Whole and compact positions do not mix: once KeepPositions has run, only AddSolution adds.
    if (m_pKept)
        throw std::logic_error("Positions are kept in compact form here");
    std::vector<double> points;
    std::vector<double> M;
    std::vector<double> V;
    // Both calls fill points, which is not kept; GetOutputPoints reads it again from the first
    // position.
    r.pResults->GetResults(points, M, kMoment);
    r.pResults->GetResults(points, V, kShear);
    const std::vector<double> reactions = r.pResults->GetReactions();
    // Every position must give one reaction per restraint, the count Start sized the fold for.
    RequireSameLength(reactions.size(), static_cast<std::size_t>(m_nReactions));
    if (m_bFinished)
        throw std::logic_error("Positions added after the last one");
    // Stored before folding, so its index in m_vResults matches the position number the fold
    // records.
    m_vResults.push_back(std::move(r));
    TakeIn(M, V, reactions);
}

void CEnvelopeResults::KeepPositions(const ModelLoads& loads, std::size_t nPositions)
{
    // m_nResults counts folded positions, so this refuses once any position has come in, whole or
    // compact, and refuses a second set-up.
    if (m_nResults > 0 || m_pKept)
        throw std::logic_error("Compact positions must be set up before the first position");
    m_pKept = std::make_shared<CKeptPositions>(*m_pBeam, loads);
    m_pKept->Reserve(nPositions);
}

void CEnvelopeResults::AddSolution(double xLoadModel, const std::vector<double>& d,
                                   const std::vector<double>& reactions, const std::vector<double>& M,
                                   const std::vector<double>& V)
{
    if (!m_pKept)
        throw std::logic_error("Compact positions are not set up");
    if (m_bFinished)
        throw std::logic_error("Positions added after the last one");
    // Kept first, then folded, so the compact store and the fold number positions alike.
    m_pKept->Add(xLoadModel, d, reactions);
    TakeIn(M, V, reactions);
}

void CEnvelopeResults::AddSolution(double xLoadModel, const std::vector<double>& d,
                                   const std::vector<double>& reactions, const std::vector<double>& M,
                                   const std::vector<double>& V, const RoundOffBounds& bounds)
{
    if (!m_pKept)
        throw std::logic_error("Compact positions are not set up");
    if (m_bFinished)
        throw std::logic_error("Positions added after the last one");
    m_pKept->Add(xLoadModel, d, reactions);
    // The same steps as TakeIn, but the bounds go to the fold, which clears round-off from M and V
    // while folding them.
    RequireSameLength(reactions.size(), static_cast<std::size_t>(m_nReactions));
    m_fold.Add(M, V, reactions, bounds);
    // The counts are mirrored after every position so the getters need not ask the fold, which
    // FinishPositions frees.
    m_nResults = static_cast<std::int32_t>(m_fold.GetNoPositions());
    m_nPoints = static_cast<std::int32_t>(m_fold.GetNoPoints());
}

void CEnvelopeResults::TakeIn(const std::vector<double>& M, const std::vector<double>& V,
                              const std::vector<double>& reactions)
{
    RequireSameLength(reactions.size(), static_cast<std::size_t>(m_nReactions));
    m_fold.Add(M, V, reactions);
    m_nResults = static_cast<std::int32_t>(m_fold.GetNoPositions());
    m_nPoints = static_cast<std::int32_t>(m_fold.GetNoPoints());
}

const std::uint32_t* CEnvelopeResults::GetPeaks(Side side) const
{
    // Sides lie one after another, m_nPoints entries each; after FinishPositions the fold is freed
    // and m_vPeak holds its copy in the same layout.
    return m_bFinished ? m_vPeak.data() + side * static_cast<std::size_t>(m_nPoints) : m_fold.GetPeaks(side);
}

void CEnvelopeResults::FinishPositions()
{
    // With no positions nothing is taken, m_vCritical stays empty and GetCriticalPair later throws
    // NoEffects; a second call only frees the fold and sets m_hold again.
    if (m_nResults > 0 && !m_bFinished)
    {
        // The beam points of the critical entries: those the positions were solved at.
        const std::vector<double> points = m_pKept ? std::vector<double>() : GetOutputPoints();
        // Compact positions were solved on the kept beam and pass nullptr so the fold places
        // points by that beam; whole positions pass the points their results gave.
        const CBeam& beam = m_pKept ? m_pKept->GetBeam() : *m_pBeam;
        const auto loadPosition = [this](std::uint32_t k) { return GetLoadPosition(k); };
        // Moment, shear, then one pair per support: GetCriticalPair reads them at 0, 1 and 2 + i.
        m_vCritical.reserve(2 + static_cast<std::size_t>(m_nReactions));
        for (int type : {kMomentType, kShearType})
            m_vCritical.push_back(m_fold.GetCriticalPair(type, 0, beam, m_pKept ? nullptr : &points, loadPosition));
        // The supports, as GetReactionEffect places them.
        for (unsigned j = 0; j < static_cast<unsigned>(m_nReactions); ++j)
            m_vCritical.push_back(m_fold.GetCriticalPair(kReactionType, j, *m_pBeam, nullptr, loadPosition));
        // kMomentMax is side 0, so this copies all kSides blocks of peaks.
        m_vPeak.assign(m_fold.GetPeaks(CEnvelopeFold::kMomentMax),
                       m_fold.GetPeaks(CEnvelopeFold::kMomentMax) + CEnvelopeFold::kSides * m_fold.GetNoPoints());
    }
    // Freed even when nothing was folded; m_hold is set afterwards so it counts what is kept once
    // the fold is gone.
    m_fold.Release();
    m_bFinished = true;
    m_hold.Set(GetKeptBytes());
}

std::size_t CEnvelopeResults::PointCount(const CBeam& beam)
{
    // For example, 2 spans with m_nIntervals of 10 give 2 × 13 = 26 points.
    return static_cast<std::size_t>(beam.GetNoSpans()) * (g_pSettings->m_nIntervals + 3);
}

std::uint64_t CEnvelopeResults::CriticalBytes(std::size_t nReactions)
{
    // One pair each for moment, shear and every support, as FinishPositions reserves.
    return HeapBlockBytes((2 + nReactions) * sizeof(CriticalPair<PointLoadEffect>));
}

// An estimate before the analysis, from nPoints rather than from storage; GetKeptBytes counts the
// same parts from actual capacities.
std::uint64_t CEnvelopeResults::FixedBytes(const CBeam& beam, std::size_t nPoints)
{
    // The object (made shared by the analysis), its reaction cache, the
    // positions of the envelope entries, the critical values, and the beam analysed.
    return SharedBlockBytes<CEnvelopeResults>() + SharedBlockBytes<ReactionCache>() +
           HeapBlockBytes(CEnvelopeFold::kSides * nPoints * sizeof(std::uint32_t)) +
           CriticalBytes(beam.GetNoRestraints()) + CKeptPositions::BeamBytes(beam);
}

std::uint64_t CEnvelopeResults::CountKeptBytes(const CBeam& beam, const ModelLoads& loads, std::uint64_t nPositions)
{
    // The estimate for a whole analysis kept in compact form, the two parts added by
    // SaturatingSum.
    return SaturatingSum(FixedBytes(beam, PointCount(beam)), CKeptPositions::CountKeptBytes(beam, loads, nPositions));
}

std::uint64_t CEnvelopeResults::GetKeptBytes() const
{
    // Capacities rather than sizes are counted, so reserved but unused room is included.
    return SharedBlockBytes<CEnvelopeResults>() + SharedBlockBytes<ReactionCache>() +
           HeapBlockBytes(m_vPeak.capacity() * sizeof(std::uint32_t)) +
           HeapBlockBytes(m_vCritical.capacity() * sizeof(CriticalPair<PointLoadEffect>)) + m_fold.GetHeapBytes() +
           CKeptPositions::BeamBytes(*m_pBeam) + (m_pKept ? m_pKept->GetKeptBytes() : 0);
}

PositionResults CEnvelopeResults::GetPositionResults(unsigned i) const
{
    // In whole form, at throws std::out_of_range for a position not stored.
    if (m_pKept)
        return m_pKept->GetPositionResults(i);
    return m_vResults.at(i);
}

double CEnvelopeResults::GetLoadPosition(std::size_t k) const
{
    // Loaded results carry the load position in every reaction entry; series 0 is read, so at
    // throws when there is no support.
    if (m_pLoaded)
        return m_pLoaded->vReactions.at(0)->vMax.at(k).xLoadModel;
    if (k >= static_cast<std::size_t>(m_nResults))
        throw std::out_of_range("No such load position");
    return m_pKept ? m_pKept->GetLoadPosition(k) : m_vResults[k].xLoadModel;
}

double CEnvelopeResults::GetReaction(std::size_t k, unsigned j) const
{
    if (k >= static_cast<std::size_t>(m_nResults) || j >= static_cast<unsigned>(m_nReactions))
        throw std::out_of_range("No such reaction");
    return m_pKept ? m_pKept->GetReaction(k, j) : m_vResults[k].pResults->GetReactions()[j];
}

PointLoadEffect CEnvelopeResults::GetReactionEffect(unsigned j, std::size_t k, bool bMax) const
{
    if (m_pLoaded)
    {
        const CEnvelope& series = *m_pLoaded->vReactions.at(j);
        return (bMax ? series.vMax : series.vMin).at(k);
    }
    // The effect lies at support j's restraint position, with the load position of position k.
    return PointLoadEffect(kReactionType, GetReactionValue(j, k, bMax), m_pBeam->GetRestraintPosition(j),
                           GetLoadPosition(k));
}

double CEnvelopeResults::GetReactionValue(unsigned j, std::size_t k, bool bMax) const
{
    if (m_pLoaded)
        return GetReactionEffect(j, k, bMax).val;
    // The series entry of the raw reaction: the reaction itself, or zero where it lies on the
    // other side of zero beyond the tolerance.
    return CEnvelopeFold::ReactionEntry(GetReaction(k, j), bMax);
}

void CEnvelopeResults::GetLoadPositions(std::size_t first, std::size_t count, double* out) const
{
    // The column read serves only compact, unloaded ranges that fit; first + count < first catches
    // a wrapped sum. Every other case goes entry by entry, so out-of-range positions throw there.
    if (!m_pKept || m_pLoaded || first + count > static_cast<std::size_t>(m_nResults) || first + count < first)
    {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = GetLoadPosition(first + i);
        return;
    }
    // Column 0 of the kept store holds the load positions; reaction j is in column 1 + j.
    m_pKept->GetColumn(0, first, count, out);
}

void CEnvelopeResults::GetReactionValues(unsigned j, std::size_t first, std::size_t count, bool bMax,
                                         double* out) const
{
    if (!m_pKept || m_pLoaded || first + count > static_cast<std::size_t>(m_nResults) || first + count < first ||
        j >= static_cast<unsigned>(m_nReactions))
    {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = GetReactionValue(j, first + i, bMax);
        return;
    }
    m_pKept->GetColumn(1 + j, first, count, out);
    // The column holds raw reactions, turned into series entries here just as GetReactionValue
    // would.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = CEnvelopeFold::ReactionEntry(out[i], bMax);
}

std::vector<double> CEnvelopeResults::GetOutputPoints() const
{
    if (m_pKept)
        return CBeamAnalysis::GetOutputPoints(m_pKept->GetBeam());
    std::vector<double> points;
    std::vector<double> values;
    // With no positions the points stay empty.
    if (!m_vResults.empty())
        m_vResults.front().pResults->GetResults(points, values, kMoment);
    return points;
}

template <class Use>
void CEnvelopeResults::ForEachSolution(const std::vector<std::uint32_t>& positions, Use use) const
{
    std::vector<double> M;
    std::vector<double> V;
    if (m_pKept)
    {
        // The rebuilder solves each listed position again; M and V are reused between calls, so
        // use must copy whatever it keeps.
        CKeptPositions::CRebuilder rebuilder(*m_pKept);
        for (std::uint32_t p : positions)
        {
            rebuilder.GetMomentShear(p, M, V);
            use(p, M, V);
        }
        return;
    }
    std::vector<double> points;
    for (std::uint32_t p : positions)
    {
        // at throws for a position not stored.
        m_vResults.at(p).pResults->GetResults(points, M, kMoment);
        m_vResults.at(p).pResults->GetResults(points, V, kShear);
        use(p, M, V);
    }
}

void CEnvelopeResults::GetEnvelopeEffects(int type, std::vector<PointLoadEffect>& vMax,
                                          std::vector<PointLoadEffect>& vMin) const
{
    if (m_pLoaded)
    {
        const auto& env = type == kMomentType ? m_pLoaded->pBMD : m_pLoaded->pSFD;
        vMax = env ? env->vMax : std::vector<PointLoadEffect>();
        vMin = env ? env->vMin : std::vector<PointLoadEffect>();
        return;
    }
    // m_nPoints is read only once a position has come in; before that the envelopes are empty.
    const std::size_t n = m_nResults > 0 ? static_cast<std::size_t>(m_nPoints) : 0;
    vMax.assign(n, PointLoadEffect());
    vMin.assign(n, PointLoadEffect());
    if (n == 0)
        return;
    const std::vector<double> points = GetOutputPoints();
    // The peaks come from the fold while positions still arrive and from m_vPeak once finished.
    const std::uint32_t* upper = GetPeaks(type == kMomentType ? CEnvelopeFold::kMomentMax : CEnvelopeFold::kShearMax);
    const std::uint32_t* lower = GetPeaks(type == kMomentType ? CEnvelopeFold::kMomentMin : CEnvelopeFold::kShearMin);

    // Every entry (side and point) in the order of the positions they come from,
    // so that each position is solved once.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    // Slot i is the upper entry of point i and slot n + i its lower entry.
    entries.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i)
    {
        entries.emplace_back(upper[i], static_cast<std::uint32_t>(i));
        entries.emplace_back(lower[i], static_cast<std::uint32_t>(n + i));
    }
    // The pairs compare by position first, so sorting groups the entries of each position.
    std::sort(entries.begin(), entries.end());
    std::vector<std::uint32_t> positions;
    for (const auto& entry : entries)
        if (positions.empty() || positions.back() != entry.first)
            positions.push_back(entry.first);

    // next walks entries in step with positions, both ascending, so each callback takes exactly
    // its position's entries. For example, with n = 2, upper {3, 1} and lower {1, 3} sort to
    // (1,1), (1,2), (3,0), (3,3); position 1 fills vMax[1] and vMin[0], position 3 fills vMax[0]
    // and vMin[1].
    auto next = entries.begin();
    ForEachSolution(positions, [&](std::uint32_t p, const std::vector<double>& M, const std::vector<double>& V) {
        const std::vector<double>& values = type == kMomentType ? M : V;
        const double x = GetLoadPosition(p);
        for (; next != entries.end() && next->first == p; ++next)
        {
            const std::size_t slot = next->second;
            // Values are clipped as the fold keeps them: max(effect, 0) on the upper side,
            // min(effect, 0) on the lower side.
            if (slot < n)
                vMax[slot] = PointLoadEffect(type, Upper(values.at(slot)), points.at(slot), x);
            else
                vMin[slot - n] = PointLoadEffect(type, Lower(values.at(slot - n)), points.at(slot - n), x);
        }
    });
}

std::shared_ptr<CEnvelope> CEnvelopeResults::MakeEnvelope(int type) const
{
    if (m_pLoaded)
        return type == kMomentType ? m_pLoaded->pBMD : m_pLoaded->pSFD;
    // There is no envelope before the first position.
    if (m_nResults == 0)
        return nullptr;
    auto env = std::make_shared<CEnvelope>(type);
    GetEnvelopeEffects(type, env->vMax, env->vMin);
    return env;
}

std::shared_ptr<CEnvelope> CEnvelopeResults::GetBMDEnvelope() const
{
    return MakeEnvelope(kMomentType);
}

std::shared_ptr<CEnvelope> CEnvelopeResults::GetSFDEnvelope() const
{
    return MakeEnvelope(kShearType);
}

std::shared_ptr<CEnvelope> CEnvelopeResults::MakeReactionEnvelope(unsigned i) const
{
    auto env = std::make_shared<CEnvelope>(kReactionType);
    const std::size_t n = static_cast<std::size_t>(m_nResults);
    env->vMax.reserve(n);
    env->vMin.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
    {
        // Each position gives one entry on each side, so both series hold m_nResults entries.
        env->vMax.push_back(GetReactionEffect(i, k, true));
        env->vMin.push_back(GetReactionEffect(i, k, false));
    }
    return env;
}

std::shared_ptr<CEnvelope> CEnvelopeResults::GetReactionEnvelope(unsigned i) const
{
    if (m_pLoaded)
        return i < m_pLoaded->vReactions.size() ? m_pLoaded->vReactions[i] : nullptr;
    if (m_nResults == 0 || i >= static_cast<unsigned>(m_nReactions))
        return nullptr;
    // The lock guards the shared cache, which this const method fills.
    std::lock_guard<std::mutex> lock(m_pReactionCache->mutex);
    auto& cached = m_pReactionCache->vEnvelopes;
    // Resized on every call; after the first call this changes nothing.
    cached.resize(static_cast<std::size_t>(m_nReactions));
    // Made again when positions came in since (AddResult may go on after a look).
    if (!cached[i] || cached[i]->vMax.size() != static_cast<std::size_t>(m_nResults))
        cached[i] = MakeReactionEnvelope(i);
    return cached[i];
}

CriticalPair<PointLoadEffect> CEnvelopeResults::GetCriticalPair(int type, unsigned i) const
{
    // Taken once, when the last position came in.
    if (!m_vCritical.empty() && !m_pLoaded)
    {
        // m_vCritical is filled only by FinishPositions with positions: moment at 0, shear at 1,
        // reaction i at 2 + i. Any non-reaction type other than moment reads the shear pair.
        if (type != kReactionType)
            return m_vCritical[type == kMomentType ? 0 : 1];
        if (i >= static_cast<unsigned>(m_nReactions))
            throw NoEffects();
        return m_vCritical[2 + i];
    }
    // Else from the envelopes as they stand.
    CriticalPair<PointLoadEffect> pair;
    if (type == kReactionType)
    {
        // This is zero when there are no supports, so a reaction pair then throws.
        const std::size_t n = static_cast<std::size_t>(GetNoLoadPositions());
        if (n == 0 || i >= static_cast<unsigned>(m_nReactions))
            throw NoEffects();
        // Extreme picks the first of equal entries, as the fold does for m_vCritical.
        const std::size_t kMax = Extreme(n, true, [&](std::size_t k) { return GetReactionValue(i, k, true); });
        const std::size_t kMin = Extreme(n, false, [&](std::size_t k) { return GetReactionValue(i, k, false); });
        pair.Max = GetReactionEffect(i, kMax, true);
        pair.Min = GetReactionEffect(i, kMin, false);
        return pair;
    }
    std::vector<PointLoadEffect> vMax;
    std::vector<PointLoadEffect> vMin;
    GetEnvelopeEffects(type, vMax, vMin);
    if (vMax.empty() || vMin.empty())
        throw NoEffects();
    // std::max_element and std::min_element take the first of equal effects under
    // PointLoadEffect's operator<.
    pair.Max = *std::max_element(vMax.begin(), vMax.end());
    pair.Min = *std::min_element(vMin.begin(), vMin.end());
    return pair;
}

void CEnvelopeResults::MakeLoadEffects(const std::vector<double>& points, const std::vector<double>& values,
                                       double xLoad, int type, std::vector<PointLoadEffect>& out)
{
    // out is cleared and refilled with one effect per point.
    RequireSameLength(points.size(), values.size());
    out.clear();
    for (std::size_t i = 0; i < points.size(); ++i)
        out.emplace_back(type, values[i], points[i], xLoad);
}

void CEnvelopeResults::MaxEffects(std::vector<PointLoadEffect>& a, const std::vector<PointLoadEffect>& b)
{
    RequireSameLength(a.size(), b.size());
    // Element-wise; where the effects compare equal, a's stays.
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = Larger(a[i], b[i]);
}

void CEnvelopeResults::MinEffects(std::vector<PointLoadEffect>& a, const std::vector<PointLoadEffect>& b)
{
    RequireSameLength(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = Smaller(a[i], b[i]);
}

int CEnvelopeResults::GetNoPoints() const
{
    if (m_pLoaded)
        return m_pLoaded->pBMD ? static_cast<int>(m_pLoaded->pBMD->vMax.size()) : 0;
    // Zero until a position comes in; loaded results count their BMD entries, and give zero when
    // there is no BMD.
    return m_nResults > 0 ? m_nPoints : 0;
}

int CEnvelopeResults::GetNoLoadPositions() const
{
    if (m_pLoaded)
        return m_pLoaded->vReactions.empty() ? 0 : static_cast<int>(m_pLoaded->vReactions.front()->vMax.size());
    // Positions are counted by reaction series, so with no supports this is zero even after
    // positions have come in.
    return m_nReactions > 0 ? m_nResults : 0;
}
