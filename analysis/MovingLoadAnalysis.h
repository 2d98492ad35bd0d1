#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CBeam;
class CEnvelopeResults;
class CLoadModel;

// Moves a load model across a beam, from one step before its left end until
// the model has left the right end, and gathers the envelopes. Steps are
// shortened so that an axle lands on every key point (1 m inside each span end).
// One object serves one Run.
class CMovingLoadAnalysis
{
public:
    CMovingLoadAnalysis(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel);
    virtual ~CMovingLoadAnalysis() = default;

    // The step is given as a distance (bUseStepDistance) or as a number of
    // steps; the other value is derived and written back through its pointer.
    // Throws std::invalid_argument, before any position is analysed, for a
    // step that is not a positive finite distance or a count of 0, and
    // std::length_error, before anything is touched, when the analysis would
    // keep more load positions than one analysis may (CMovingLoadBatch).
    std::shared_ptr<CEnvelopeResults> Run(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance);

    // Run in two parts, so that many analyses can run side by side. Prepare
    // does all that touches shared things: checks the step settings,
    // finalises the shared load model, takes its own copy of it, derives the
    // step and writes it back. Analyze then reads only the beam and that copy;
    // nPositions, when known, sizes the results once.
    void Prepare(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance);
    std::shared_ptr<CEnvelopeResults> Analyze(std::size_t nPositions = 0);
    // How many positions Analyze takes in, once prepared. Counting stops as
    // soon as the count exceeds limit, with a count that is still a lower bound.
    std::uint64_t CountPositions(std::uint64_t limit) const;
    // The bytes Analyze's result keeps with nPositions positions, once prepared.
    std::uint64_t CountKeptBytes(std::uint64_t nPositions) const;

    double NextPosition(double x) const;
    double DistanceToNextKeyPoint(double x) const;

private:
    static void CheckStepDistance(double step);
    void CheckStepResolution() const;
    double EndPosition() const { return m_BeamLength + m_LMLength + m_dStepDistance; }

    std::shared_ptr<CBeam> m_pBeam;
    std::shared_ptr<CLoadModel> m_pLoadModel;
    std::shared_ptr<CLoadModel> m_pOwnModel; // finalised copy, set by Prepare
    std::vector<double> m_vKeyPoints;        // ascending
    mutable std::vector<double> m_vAxles;    // point-load locations of the model
    bool m_bUseStepDistance = true;
    double m_dStepDistance = 0.0;
    double m_BeamLength = 0.0;
    double m_LMLength = 0.0;
    std::uint32_t m_nNoSteps = 0;
};
