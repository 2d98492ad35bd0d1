#pragma once
#include "analysis/BeamAnalysis.h"
#include "analysis/EnvelopeFold.h"
#include "analysis/LoadPlacer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CBeam;
class CCriticalValueResults;
class CEnvelopeResults;
class CLoadModel;

// What the positions of an analysis read of its finalised load model: the
// loads, the length and where the axles stand. Analyses of a batch that find
// their shared model finalised alike share one.
struct FinalisedModel
{
    explicit FinalisedModel(const CLoadModel& finalised);
    // The model, as it now stands, reads exactly as this one.
    bool Matches(const CLoadModel& finalised) const;

    ModelLoads loads;
    double length;
    std::vector<double> axles; // point-load locations, in the model's order
};

// Working storage for moving-load analyses run one after another on one
// thread, sized by the first and reused by the next: an analysis that runs
// in it costs no set-up beyond what its positions need.
class CMovingLoadWork
{
private:
    friend class CMovingLoadAnalysis;

    std::optional<CBeamAnalysis> m_solver;
    std::optional<CLoadPlacer> m_placer;
    std::vector<double> m_vKeyPoints;
    std::vector<double> m_vPositions;
    std::vector<double> m_vD;
    std::vector<double> m_vReactions;
    std::vector<CBeamAnalysis::SpanVector> m_vEndForces;
    std::vector<double> m_vM;
    std::vector<double> m_vV;
    CEnvelopeFold m_fold;
};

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
    // finalises the shared load model, takes what it reads of it (or shares
    // earlier's, when the model reads the same), derives the step and writes
    // it back. Analyze then reads only the beam and what was taken;
    // nPositions, when known, sizes the results once.
    void Prepare(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance,
                 const std::shared_ptr<const FinalisedModel>& earlier = nullptr);
    std::shared_ptr<CEnvelopeResults> Analyze(std::size_t nPositions = 0);
    // What Prepare settles, for an analysis on a beam without the analysis
    // object: the same checks, finalisation and write-back.
    struct Settled
    {
        std::shared_ptr<const FinalisedModel> model;
        double dStepDistance = 0.0;
        std::uint32_t nNoSteps = 0;
    };
    // Once prepared: what was taken of the model.
    const std::shared_ptr<const FinalisedModel>& GetFinalisedModel() const { return m_pModel; }
    static Settled Settle(const CBeam& beam, CLoadModel& loadModel, bool bUseStepDistance, unsigned* pnNoSteps,
                          double* pdStepDistance, const std::shared_ptr<const FinalisedModel>& earlier);
    // The same for a model that Settle has just settled and nothing has
    // changed since: finalising it again changes nothing, so only the step,
    // the beam's own, is settled. Refuses what Settle refuses, in its order.
    // The model of what it gives is empty, as the caller holds the settled
    // one: threads that settle many tasks side by side would otherwise all
    // meet at the model's count of shares.
    static Settled SettleAgain(const CBeam& beam, const FinalisedModel& settled, bool bUseStepDistance,
                               unsigned* pnNoSteps, double* pdStepDistance);

    // A prepared analysis reduced to its critical values, keeping nothing of
    // its positions: the model on the beam, stepped by step, in the working
    // storage of the thread, into values. The values equal those of
    // CCriticalValueResults (Analyze ()) bit for bit.
    static void AnalyzeCriticalValues(const std::shared_ptr<CBeam>& beam, const FinalisedModel& model, double step,
                                      CMovingLoadWork& work, CCriticalValueResults& values);

    // How many positions Analyze takes in, once prepared. Counting stops as
    // soon as the count exceeds limit, with a count that is still a lower
    // bound (more than limit for a walk that would never end, when it stalls:
    // then *pbStalled is set).
    std::uint64_t CountPositions(std::uint64_t limit) const;
    // The same for a settled model and step on a beam.
    static std::uint64_t CountPositions(const CBeam& beam, const FinalisedModel& model, double dStepDistance,
                                        std::uint64_t limit, bool* pbStalled = nullptr);
    // Whether the positions are so large that round-off of them reaches the
    // 0.001 m that tells an axle on a key point from one before it: then no
    // bound holds, and only walking tells where the walk goes, if anywhere.
    static bool PositionsTooLarge(const CBeam& beam, const FinalisedModel& model, double dStepDistance);
    // At least as many positions as they take in, and at most as many,
    // found without walking them. Where round-off of the positions is too
    // coarse to bound the walk, the bound is the largest count (1e18).
    static std::uint64_t BoundPositions(const CBeam& beam, const FinalisedModel& model, double dStepDistance);
    static std::uint64_t LeastPositions(const CBeam& beam, const FinalisedModel& model, double dStepDistance);
    // The bytes Analyze's result keeps with nPositions positions, once prepared.
    std::uint64_t CountKeptBytes(std::uint64_t nPositions) const;

    double NextPosition(double x) const;
    double DistanceToNextKeyPoint(double x) const;

private:
    static void CheckStepDistance(double step);
    static void CheckStepResolution(double beamLength, double modelLength, double step);
    static void CheckSettings(const CBeam& beam, bool bUseStepDistance, const unsigned* pnNoSteps,
                              const double* pdStepDistance);
    // The step of model on beam, written back; the model is not taken.
    static Settled SettleStep(const CBeam& beam, const FinalisedModel& model, bool bUseStepDistance,
                              unsigned* pnNoSteps, double* pdStepDistance);
    double EndPosition() const { return m_BeamLength + m_LMLength + m_dStepDistance; }

    std::shared_ptr<CBeam> m_pBeam;
    std::shared_ptr<CLoadModel> m_pLoadModel;
    std::shared_ptr<const FinalisedModel> m_pModel; // set by Prepare
    std::vector<double> m_vKeyPoints;               // ascending
    mutable std::vector<double> m_vAxles;           // point-load locations of the shared model, before Prepare
    bool m_bUseStepDistance = true;
    double m_dStepDistance = 0.0;
    double m_BeamLength = 0.0;
    double m_LMLength = 0.0;
    std::uint32_t m_nNoSteps = 0;
};
