#pragma once
#include "analysis/LoadPL.h"
#include "analysis/LoadPUDL.h"
#include "analysis/LoadUDL.h"

#include <cstddef>
#include <memory>
#include <vector>

class CBeam;
class CLoadModel;

// The loads of a finalised load model, read once, with its overall factor.
// Small, so that every kept moving-load result can hold its own.
struct ModelLoads
{
    struct Point
    {
        double magnitude;
        double location;
    };
    struct Partial
    {
        double magnitude;
        double location;
        double cover;
    };

    explicit ModelLoads(const CLoadModel& finalisedModel);
    // Heap bytes of the three arrays (as read, so capacity equals size), blocks included.
    std::size_t GetHeapBytes() const;

    double gamma;
    std::vector<double> vUDL;
    std::vector<Point> vPoint;
    std::vector<Partial> vPartial;
};

// Places a load model with its front at x on a beam, as the single-position
// analysis does (same loads, same order, same arithmetic), into arrays that
// are reused from one position to the next.
class CLoadPlacer
{
public:
    CLoadPlacer(const CBeam& beam, const ModelLoads& loads);
    // Places another model on another beam from now on, in the same arrays.
    void Reset(const CBeam& beam, const ModelLoads& loads);

    // The span loads for position x, valid until the next call.
    const std::vector<CLoad*>& Place(double x);

private:
    const CBeam* m_pBeam;
    const ModelLoads* m_pLoads;
    std::vector<double> m_vSpanLengths;
    std::vector<CLoadUDL> m_vUDL;
    std::vector<CLoadPL> m_vPL;
    std::vector<CLoadPUDL> m_vPUDL;
    std::vector<CLoad*> m_vPointers;
};
