#pragma once
#include "analysis/Beam.h"
#include "analysis/BeamAnalysis.h"
#include "analysis/Envelope.h"
#include "analysis/KeptPositions.h"
#include "analysis/PointLoadEffect.h"
#include "analysis/PositionResults.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <memory>
#include <vector>

// The result of one moving-load analysis of one beam: bending-moment and
// shear-force envelopes over the beam's output points, and one reaction series
// per fixed support over the load positions. Keeps the solved beam of every
// position (not archived): in full when handed one by AddResult, in compact
// form when the moving-load analysis hands over its solutions.
class CEnvelopeResults
{
public:
    CEnvelopeResults() = default; // archive loader only
    explicit CEnvelopeResults(std::shared_ptr<CBeam> beam);
    virtual ~CEnvelopeResults() = default;

    // Takes in one load position; called once per position, in position order.
    void AddResult(PositionResults r);

    // The moving-load analysis's way in: positions kept in compact form,
    // envelopes equal to those AddResult makes of the same solutions.
    // KeepPositions comes first, once; nPositions only reserves room.
    void KeepPositions(const CLoadModel& finalisedModel, std::size_t nPositions);
    // M and V at points (the output points of the beam, as GetResults lists them).
    void AddSolution(double xLoadModel, const std::vector<CBeamAnalysis::SpanVector>& endForces,
                     const std::vector<double>& reactions, const std::vector<double>& points,
                     const std::vector<double>& M, const std::vector<double>& V);

    // The positions taken in, in order, each with its solved beam.
    int GetNoKeptPositions() const { return m_nResults; }
    PositionResults GetPositionResults(unsigned i) const;

    std::shared_ptr<CBeam> GetBeam() const { return m_pBeam; }
    std::shared_ptr<CEnvelope> GetBMDEnvelope() const { return m_pEnvBMD; }
    std::shared_ptr<CEnvelope> GetSFDEnvelope() const { return m_pEnvSFD; }
    // Empty pointer when i is not below the number of series.
    std::shared_ptr<CEnvelope> GetReactionEnvelope(unsigned i) const;

    int GetNoPoints() const;
    int GetNoLoadPositions() const;

    // Entry-by-entry combination of equal-length arrays into a; ties keep a.
    static void MaxEffects(std::vector<PointLoadEffect>& a, const std::vector<PointLoadEffect>& b);
    static void MinEffects(std::vector<PointLoadEffect>& a, const std::vector<PointLoadEffect>& b);
    static void MakeLoadEffects(const std::vector<double>& points, const std::vector<double>& values,
                                double xLoad, int type, std::vector<PointLoadEffect>& out);

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(m_pBeam);
        ar& BOOST_SERIALIZATION_NVP(m_pEnvBMD);
        ar& BOOST_SERIALIZATION_NVP(m_pEnvSFD);
        ar& BOOST_SERIALIZATION_NVP(m_vEnvReaction);
        // Positions are not archived: a loaded object has none.
        m_nResults = static_cast<std::int32_t>(m_pKept ? m_pKept->GetNoPositions() : m_vResults.size());
        m_nReactions = static_cast<std::int32_t>(m_vEnvReaction.size());
    }

private:
    void ExtractLoadEffects(const PositionResults& r);
    // Both ways in end here, so their envelopes cannot differ.
    void TakeIn(double xLoadModel, const std::vector<double>& points, const std::vector<double>& M,
                const std::vector<double>& V, const std::vector<double>& reactions,
                const std::vector<double>& restraintPositions);

    std::shared_ptr<CBeam> m_pBeam;
    std::int32_t m_nResults = 0;
    std::int32_t m_nReactions = 0;
    std::vector<PositionResults> m_vResults;
    std::shared_ptr<CEnvelope> m_pEnvBMD;
    std::shared_ptr<CEnvelope> m_pEnvSFD;
    std::vector<std::shared_ptr<CEnvelope>> m_vEnvReaction;
    std::shared_ptr<CKeptPositions> m_pKept; // shared by copies, which only read it
    std::size_t m_nReserve = 0; // positions expected, to size the reaction series once
    std::vector<double> m_vRestraintPositions;
};

BOOST_CLASS_TRACKING(CEnvelopeResults, boost::serialization::track_always)
