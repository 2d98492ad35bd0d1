/*
 * Solves a beam with its load model standing at one position. Run finalises the model when needed
 * and turns its loads into beam loads: each UDL over every span, point loads where they land, and
 * partial UDLs cut span by span. It passes them as raw pointers to CBeamAnalysis and wraps the
 * results. The loads are owned by m_vLoads for that run alone, and a guard empties them on every
 * exit, a throw included.
 */
#include "analysis/SinglePosAnalysis.h"

#include "analysis/Beam.h"
#include "analysis/BeamAnalysis.h"
#include "analysis/BeamResults.h"
#include "analysis/LoadPL.h"
#include "analysis/LoadPUDL.h"
#include "analysis/LoadUDL.h"
#include "model/LoadModel.h"

#include <algorithm>

namespace
{
// Loads ending this close to the left end of the beam are taken as before it.
constexpr double kBeamStartTolerance = 0.001;

// Empties the load list however a run ends, so no run inherits loads of a
// run that failed.
class CLoadListGuard
{
public:
    explicit CLoadListGuard(CSinglePosAnalysis& analysis) : m_analysis(analysis) {}
    ~CLoadListGuard() { m_analysis.ClearLoads(); }
    CLoadListGuard(const CLoadListGuard&) = delete;
    CLoadListGuard& operator=(const CLoadListGuard&) = delete;

private:
    CSinglePosAnalysis& m_analysis;
};
} // namespace

CSinglePosAnalysis::CSinglePosAnalysis(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel)
    : m_pBeam(std::move(beam)), m_pLoadModel(std::move(loadModel))
{
}

CSinglePosAnalysis::~CSinglePosAnalysis() = default;

std::shared_ptr<CBeamResults> CSinglePosAnalysis::Run(double x)
{
    if (!m_pLoadModel->IsReady())
        m_pLoadModel->Finalize();

    CLoadListGuard guard(*this);
    ClearLoads();
    MakeLoads(x);

    // These are non-owning pointers: m_vLoads keeps ownership until the guard clears it after the
    // results are built, so they stay valid through the solve.
    std::vector<CLoad*> loads;
    loads.reserve(m_vLoads.size());
    for (const auto& load : m_vLoads)
        loads.push_back(load.get());

    CBeamAnalysis analysis(m_pBeam.get(), std::move(loads));
    return std::make_shared<CBeamResults>(analysis.Analyze());
}

void CSinglePosAnalysis::MakeLoads(double x)
{
    // The overall factor depends only on the model's factors, so one call serves every load.
    const double gamma = m_pLoadModel->CalcGamma();
    // UDLs come first, then point loads, then partial UDLs, which is the order the analysis
    // receives them.
    AddUDLs(gamma);
    AddPointLoads(x, gamma);
    AddPartialUDLs(x, gamma);
}

void CSinglePosAnalysis::ClearLoads()
{
    m_vLoads.clear();
}

void CSinglePosAnalysis::AddUDLs(double gamma)
{
    const unsigned nSpans = m_pBeam->GetNoSpans();
    for (unsigned i = 0; i < m_pLoadModel->GetNoUDLs(); ++i)
    {
        double magnitude = 0.0;
        m_pLoadModel->GetUDL(i, magnitude);
        const double w = magnitude * gamma;
        // Full UDLs ignore x: each becomes one load per span, so 2 UDLs on a 3-span beam add 6
        // loads.
        for (unsigned j = 0; j < nSpans; ++j)
        {
            auto load = std::make_unique<CLoadUDL>(w);
            load->SetSpan(static_cast<int>(j));
            m_vLoads.push_back(std::move(load));
        }
    }
}

void CSinglePosAnalysis::AddPointLoads(double x, double gamma)
{
    for (unsigned i = 0; i < m_pLoadModel->GetNoPointLoads(); ++i)
    {
        double magnitude = 0.0;
        double location = 0.0;
        m_pLoadModel->GetPointLoad(i, magnitude, location);
        // Offsets are measured from the model's position: location 2 with x = 5 stands at 7 m.
        double p = location + x;
        const int span = m_pBeam->GetSpanIndex(p);
        if (span >= 0) // off the beam: dropped
            m_vLoads.push_back(std::make_unique<CLoadPL>(span, magnitude * gamma, p));
    }
}

void CSinglePosAnalysis::AddPartialUDLs(double x, double gamma)
{
    const unsigned nSpans = m_pBeam->GetNoSpans();
    for (unsigned i = 0; i < m_pLoadModel->GetNoPartialUDLs(); ++i)
    {
        double magnitude = 0.0;
        double location = 0.0;
        double cover = 0.0;
        m_pLoadModel->GetPartialUDL(i, magnitude, location, cover);
        const double w = magnitude * gamma;
        const double s = location + x;
        const double e = s + cover;
        // A load ending before 0.001 m is skipped; one ending at 0.002 m that starts off the beam
        // is kept as a cover of 0.002 at a = 0 on span 0.
        if (e < kBeamStartTolerance)
            continue;

        // Split over the spans it covers; what runs past the beam's end is dropped.
        double start = 0.0;
        for (unsigned j = 0; j < nSpans; ++j)
        {
            const double end = start + m_pBeam->GetSpanLength(j);
            if (end >= s)
            {
                const double a = std::max(s - start, 0.0);
                // This is the part within this span: a load from 4 to 14 on spans of 10 and 10
                // gives a = 4, c = 6 on span 0, then a = 0, c = 4 on span 1.
                const double c = std::min(e, end) - std::max(s, start);
                auto load = std::make_unique<CLoadPUDL>(w, a, c);
                load->SetSpan(static_cast<int>(j));
                m_vLoads.push_back(std::move(load));
                if (end >= e)
                    break;
            }
            start = end;
        }
    }
}
