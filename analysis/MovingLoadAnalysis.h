#pragma once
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
    // step that is not a positive finite distance or a count of 0.
    std::shared_ptr<CEnvelopeResults> Run(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance);

    std::shared_ptr<CEnvelopeResults> Analyze();
    double NextPosition(double x) const;
    double DistanceToNextKeyPoint(double x) const;

private:
    static void CheckStepDistance(double step);
    void CheckStepResolution() const;

    std::shared_ptr<CBeam> m_pBeam;
    std::shared_ptr<CLoadModel> m_pLoadModel;
    std::vector<double> m_vKeyPoints; // ascending
    bool m_bUseStepDistance = true;
    double m_dStepDistance = 0.0;
    double m_BeamLength = 0.0;
    double m_LMLength = 0.0;
    std::uint32_t m_nNoSteps = 0;
};
