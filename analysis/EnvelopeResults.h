#pragma once
#include "analysis/Beam.h"
#include "analysis/BeamAnalysis.h"
#include "analysis/CriticalPair.h"
#include "analysis/Envelope.h"
#include "analysis/EnvelopeFold.h"
#include "analysis/KeptBytes.h"
#include "analysis/KeptPositions.h"
#include "analysis/PointLoadEffect.h"
#include "analysis/PositionResults.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The result of one moving-load analysis of one beam: bending-moment and
// shear-force envelopes over the beam's output points, and one reaction series
// per fixed support over the load positions. Keeps the solved beam of every
// position (not archived): in full when handed one by AddResult, in compact
// form when the moving-load analysis hands over its solutions.
//
// What is kept is only what cannot be rebuilt: for every envelope entry the
// load position it came from, for every position what its solution needs.
// Values, beam points and whole envelopes are rebuilt on demand by the code
// that solved them, bit for bit. Readers of large results use the per-entry
// accessors (GetLoadPosition, GetReactionEffect, GetEnvelopeEffects); the
// envelope objects of GetReactionEnvelope cost 64 bytes per position each.
class CEnvelopeResults
{
public:
    CEnvelopeResults() = default; // archive loader only
    explicit CEnvelopeResults(std::shared_ptr<CBeam> beam);
    virtual ~CEnvelopeResults();

    // Takes in one load position; called once per position, in position order.
    void AddResult(PositionResults r);

    // The moving-load analysis's way in: positions kept in compact form,
    // envelopes equal to those AddResult makes of the same solutions.
    // KeepPositions comes first, once; nPositions reserves room, exactly.
    void KeepPositions(const ModelLoads& loads, std::size_t nPositions);
    // d: the displacements of every degree of freedom; M and V at the output
    // points of the beam (as GetResults lists them).
    void AddSolution(double xLoadModel, const std::vector<double>& d, const std::vector<double>& reactions,
                     const std::vector<double>& M, const std::vector<double>& V);
    // AddSolution of M and V with their round-off still in them, as
    // CBeamAnalysis::GetMomentShearToClear leaves them: cleared as they fold.
    void AddSolution(double xLoadModel, const std::vector<double>& d, const std::vector<double>& reactions,
                     const std::vector<double>& M, const std::vector<double>& V, const RoundOffBounds& bounds);
    // After the last solution: takes the critical values and drops the
    // working values of the envelopes.
    void FinishPositions();

    // What a compact result keeps, counted before the analysis runs (by the
    // same sizes that keeping uses) and measured once it has run.
    static std::uint64_t CountKeptBytes(const CBeam& beam, const ModelLoads& loads, std::uint64_t nPositions);
    std::uint64_t GetKeptBytes() const;

    // The positions taken in, in order, each with its solved beam.
    int GetNoKeptPositions() const { return m_nResults; }
    PositionResults GetPositionResults(unsigned i) const;

    std::shared_ptr<CBeam> GetBeam() const { return m_pBeam; }
    // Made afresh from what is kept, at each call.
    std::shared_ptr<CEnvelope> GetBMDEnvelope() const;
    std::shared_ptr<CEnvelope> GetSFDEnvelope() const;
    // Empty pointer when i is not below the number of series. Made once and then kept.
    std::shared_ptr<CEnvelope> GetReactionEnvelope(unsigned i) const;

    int GetNoPoints() const;
    int GetNoLoadPositions() const;

    // Per entry, without whole envelopes. k: a load position below GetNoLoadPositions.
    double GetLoadPosition(std::size_t k) const;
    // The entry k of reaction series j, as its vMax (bMax) or vMin holds it.
    PointLoadEffect GetReactionEffect(unsigned j, std::size_t k, bool bMax) const;
    // Its value alone, for readers that go through many positions.
    double GetReactionValue(unsigned j, std::size_t k, bool bMax) const;
    // The same values for positions first to first + count - 1 into out, in
    // one call: drawing reads millions of them.
    void GetLoadPositions(std::size_t first, std::size_t count, double* out) const;
    void GetReactionValues(unsigned j, std::size_t first, std::size_t count, bool bMax, double* out) const;
    // Both sides of the moment (kMoment) or shear (kShear) envelope.
    void GetEnvelopeEffects(int type, std::vector<PointLoadEffect>& vMax, std::vector<PointLoadEffect>& vMin) const;
    // Greatest of vMax and least of vMin (the first of equal ones) of the
    // moment or shear envelope, or of reaction series i (type kReaction).
    CriticalPair<PointLoadEffect> GetCriticalPair(int type, unsigned i = 0) const;

    // Entry-by-entry combination of equal-length arrays into a; ties keep a.
    static void MaxEffects(std::vector<PointLoadEffect>& a, const std::vector<PointLoadEffect>& b);
    static void MinEffects(std::vector<PointLoadEffect>& a, const std::vector<PointLoadEffect>& b);
    static void MakeLoadEffects(const std::vector<double>& points, const std::vector<double>& values,
                                double xLoad, int type, std::vector<PointLoadEffect>& out);

    template <class Archive>
    void save(Archive& ar, const unsigned int /*version*/) const
    {
        std::shared_ptr<CEnvelope> m_pEnvBMD = GetBMDEnvelope();
        std::shared_ptr<CEnvelope> m_pEnvSFD = GetSFDEnvelope();
        std::vector<std::shared_ptr<CEnvelope>> m_vEnvReaction;
        for (unsigned i = 0; i < static_cast<unsigned>(m_nReactions) && m_nResults > 0; ++i)
            m_vEnvReaction.push_back(MakeReactionEnvelope(i));
        ar& BOOST_SERIALIZATION_NVP(m_pBeam);
        ar& BOOST_SERIALIZATION_NVP(m_pEnvBMD);
        ar& BOOST_SERIALIZATION_NVP(m_pEnvSFD);
        ar& BOOST_SERIALIZATION_NVP(m_vEnvReaction);
    }

    template <class Archive>
    void load(Archive& ar, const unsigned int /*version*/)
    {
        // A loaded object has envelopes and no positions.
        auto loaded = std::make_shared<Loaded>();
        ar& boost::serialization::make_nvp("m_pBeam", m_pBeam);
        ar& boost::serialization::make_nvp("m_pEnvBMD", loaded->pBMD);
        ar& boost::serialization::make_nvp("m_pEnvSFD", loaded->pSFD);
        ar& boost::serialization::make_nvp("m_vEnvReaction", loaded->vReactions);
        m_nReactions = static_cast<std::int32_t>(loaded->vReactions.size());
        m_pLoaded = loaded;
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    using Side = CEnvelopeFold::Side;
    struct Loaded
    {
        std::shared_ptr<CEnvelope> pBMD;
        std::shared_ptr<CEnvelope> pSFD;
        std::vector<std::shared_ptr<CEnvelope>> vReactions;
    };
    // Reaction envelopes made for readers that ask for them whole.
    struct ReactionCache
    {
        std::mutex mutex;
        std::vector<std::shared_ptr<CEnvelope>> vEnvelopes;
    };

    // Both ways in end here, so their envelopes cannot differ.
    void TakeIn(const std::vector<double>& M, const std::vector<double>& V, const std::vector<double>& reactions);
    // The position each entry of an envelope side comes from, point by point.
    const std::uint32_t* GetPeaks(Side side) const;
    double GetReaction(std::size_t k, unsigned j) const;
    std::vector<double> GetOutputPoints() const;
    // M and V of every output point at each of the given positions, in turn.
    template <class Use>
    void ForEachSolution(const std::vector<std::uint32_t>& positions, Use use) const;
    std::shared_ptr<CEnvelope> MakeEnvelope(int type) const;
    std::shared_ptr<CEnvelope> MakeReactionEnvelope(unsigned i) const;
    static std::uint64_t FixedBytes(const CBeam& beam, std::size_t nPoints);
    static std::uint64_t CriticalBytes(std::size_t nReactions);
    static std::size_t PointCount(const CBeam& beam);

    std::shared_ptr<CBeam> m_pBeam;
    std::int32_t m_nResults = 0;
    std::int32_t m_nReactions = 0;
    std::int32_t m_nPoints = 0;
    std::vector<PositionResults> m_vResults;         // AddResult's positions
    std::shared_ptr<CKeptPositions> m_pKept;         // the analysis's positions
    CEnvelopeFold m_fold;                            // the envelopes while positions come in
    bool m_bFinished = false;
    std::vector<std::uint32_t> m_vPeak;              // once finished: kSides x points, the position of each entry
    // Once finished: the critical pairs of moment, shear and every reaction.
    std::vector<CriticalPair<PointLoadEffect>> m_vCritical;
    std::shared_ptr<const Loaded> m_pLoaded;         // from an archive
    std::shared_ptr<ReactionCache> m_pReactionCache = std::make_shared<ReactionCache>();
    CKeptBytesHold m_hold;
};

BOOST_CLASS_TRACKING(CEnvelopeResults, boost::serialization::track_always)
