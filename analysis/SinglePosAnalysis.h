#pragma once
#include <memory>
#include <vector>

class CBeam;
class CBeamResults;
class CLoad;
class CLoadModel;

// Places a load model with its front at one position on a beam, turns it into
// span loads and solves the beam. One instance serves any number of runs.
class CSinglePosAnalysis
{
public:
    CSinglePosAnalysis(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel);
    CSinglePosAnalysis(const CSinglePosAnalysis&) = delete;
    CSinglePosAnalysis& operator=(const CSinglePosAnalysis&) = delete;
    virtual ~CSinglePosAnalysis();

    // x: position of the model's front, in metres from the left end of the beam.
    std::shared_ptr<CBeamResults> Run(double x);

    // The span loads of a run in progress; empty between runs.
    const std::vector<std::unique_ptr<CLoad>>& GetLoads() const { return m_vLoads; }

    // Builds the span loads for position x (done by Run; exposed for inspection).
    void MakeLoads(double x);
    void ClearLoads();

private:
    void AddUDLs(double gamma);
    void AddPointLoads(double x, double gamma);
    void AddPartialUDLs(double x, double gamma);

    std::shared_ptr<CBeam> m_pBeam;
    std::shared_ptr<CLoadModel> m_pLoadModel;
    std::vector<std::unique_ptr<CLoad>> m_vLoads;
};
