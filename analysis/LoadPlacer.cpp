/*
 * Reads a finalised load model once into ModelLoads, then places it at each front position x
 * through CLoadPlacer. Place refills three arrays of concrete loads in place: every uniform load
 * on every span, point loads shifted by x onto their span, and partial loads split over the spans
 * they cover. The returned pointers refer into those arrays, so they hold only until the next
 * Place or Reset.
 */
#include "analysis/LoadPlacer.h"

#include "analysis/Beam.h"
#include "analysis/KeptBytes.h"
#include "model/LoadModel.h"

#include <algorithm>

namespace
{
// Loads ending this close to the left end of the beam are taken as before it.
constexpr double kBeamStartTolerance = 0.001;
} // namespace

ModelLoads::ModelLoads(const CLoadModel& finalisedModel)
{
    CLoadModel model(finalisedModel); // the factor's computation may store it
    gamma = model.CalcGamma();
    vUDL.resize(model.GetNoUDLs());
    for (unsigned i = 0; i < vUDL.size(); ++i)
        model.GetUDL(i, vUDL[i]);
    vPoint.resize(model.GetNoPointLoads());
    for (unsigned i = 0; i < vPoint.size(); ++i)
        model.GetPointLoad(i, vPoint[i].magnitude, vPoint[i].location);
    vPartial.resize(model.GetNoPartialUDLs());
    for (unsigned i = 0; i < vPartial.size(); ++i)
        model.GetPartialUDL(i, vPartial[i].magnitude, vPartial[i].location, vPartial[i].cover);
}

std::size_t ModelLoads::GetHeapBytes() const
{
    return HeapBlockBytes(vUDL.capacity() * sizeof(double)) + HeapBlockBytes(vPoint.capacity() * sizeof(Point)) +
           HeapBlockBytes(vPartial.capacity() * sizeof(Partial));
}

CLoadPlacer::CLoadPlacer(const CBeam& beam, const ModelLoads& loads)
{
    Reset(beam, loads);
}

void CLoadPlacer::Reset(const CBeam& beam, const ModelLoads& loads)
{
    m_pBeam = &beam;
    m_pLoads = &loads;
    // Span lengths are copied, but the beam and the loads are only pointed to, so both must
    // outlive the placer.
    m_vSpanLengths.assign(beam.ViewvL().begin(), beam.ViewvL().end());
}

const std::vector<CLoad*>& CLoadPlacer::Place(double x)
{
    const CBeam& beam = *m_pBeam;
    const ModelLoads& loads = *m_pLoads;
    const double gamma = loads.gamma;
    const std::size_t nSpans = m_vSpanLengths.size();

    m_vUDL.clear();
    for (double magnitude : loads.vUDL)
    {
        // Every uniform load lands on every span, grouped by load: two loads on three spans give
        // six entries.
        const double w = magnitude * gamma;
        for (std::size_t j = 0; j < nSpans; ++j)
            m_vUDL.emplace_back(static_cast<int>(j), w);
    }

    m_vPL.clear();
    for (const ModelLoads::Point& load : loads.vPoint)
    {
        double p = load.location + x;
        const int span = beam.GetSpanIndex(p);
        if (span >= 0) // off the beam: dropped
            m_vPL.emplace_back(span, load.magnitude * gamma, p);
    }

    m_vPUDL.clear();
    for (const ModelLoads::Partial& load : loads.vPartial)
    {
        const double w = load.magnitude * gamma;
        const double s = load.location + x;
        const double e = s + load.cover;
        // A piece that ends less than 1 mm past the beam's start is skipped whole. One that starts
        // before the beam is clipped at the first span.
        if (e < kBeamStartTolerance)
            continue;
        // Split over the spans it covers; what runs past the beam's end is dropped.
        double start = 0.0;
        for (std::size_t j = 0; j < nSpans; ++j)
        {
            const double end = start + m_vSpanLengths[j];
            if (end >= s)
            {
                // With spans of 5 and 5, s = 3 and e = 7: span 0 gets a = 3, c = 2, then span 1
                // gets a = 0, c = 2, and the loop stops.
                const double a = std::max(s - start, 0.0);
                const double c = std::min(e, end) - std::max(s, start);
                m_vPUDL.emplace_back(w, a, c);
                m_vPUDL.back().SetSpan(static_cast<int>(j));
                if (end >= e)
                    break;
            }
            start = end;
        }
    }

    // In the single-position analysis's order: uniform, point, then partial loads.
    m_vPointers.clear();
    // Pointers are taken only after all three arrays are filled, because an emplace_back that
    // reallocates would move the loads already pointed to.
    for (CLoad& load : m_vUDL)
        m_vPointers.push_back(&load);
    for (CLoad& load : m_vPL)
        m_vPointers.push_back(&load);
    for (CLoad& load : m_vPUDL)
        m_vPointers.push_back(&load);
    return m_vPointers;
}
