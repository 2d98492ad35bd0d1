#pragma once
#include "analysis/MbrResults.h"
#include "analysis/VectorWidth.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Kind of a span load. The solver never branches on it: it works through the
// virtual operations.
enum LoadType : std::int32_t
{
    kUDL = 0,
    kPL = 1,
    kPUDL = 2,
    kMaMb = 3
};

// Forces the supports exert on a clamped span: moments counterclockwise
// positive, shears upward positive.
struct EndForces
{
    double Ma = 0.0;
    double Mb = 0.0;
    double Va = 0.0;
    double Vb = 0.0;
};

// Moment and shear alone at every position k (M[k], V[k]): all that the
// envelopes of a moving-load analysis read, so the rotations and deflections
// need not be evaluated there.
struct MomentShear
{
    double* M;
    double* V;
};

// A load on one span of a beam (magnitudes positive downwards, positions in
// metres from the span's left end). Answers, for a span of length L, its
// fixed-end forces and its simply supported effects along the span (R and D
// still multiplied by EI). Created on the heap by its user, who deletes it.
class CLoad
{
public:
    explicit CLoad(LoadType type);
    virtual ~CLoad();

    virtual EndForces GetFixedEndForces(double L) = 0;
    // One entry per position of x; V and M are zeroed at the first and last
    // entries so the diagrams close at the span ends.
    virtual CMbrResults GetResults(const std::vector<double>& x, double L) = 0;

    // Adds exactly what GetResults would give into total (whose arrays must
    // match x in size, else "Results vectors different size"), without the
    // temporary arrays: the solver calls this for every load and span.
    void AddResults(const std::vector<double>& x, double L, CMbrResults& total);
    // Adds the moment and shear of GetResults, bit for bit the same values,
    // into out (one entry per position of x).
    virtual void AddMomentShear(const std::vector<double>& x, double L, MomentShear out);

    int GetSpan() const { return m_nSpan; }
    void SetSpan(int i) { m_nSpan = i; }

    // 0 for u < 0, else 1 (so 1 at u = 0).
    static double Step(double u) { return u < 0.0 ? 0.0 : 1.0; }
    // u for u > 0, else 0.
    static double Macaulay(double u) { return u > 0.0 ? u : 0.0; }

    std::int32_t m_nSpan = 0;
    std::int32_t m_LoadType;
    double m_Factor = 1.0;
    EndForces m_EndForces;

protected:
    struct Effects
    {
        double V;
        double M;
        double R;
        double D;
    };

    virtual void AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total);

    // Evaluates effectsAt at every position into out, either storing
    // (positions copied too) or adding; V and M of the end entries count as 0.
    // Out is CMbrResults or MomentShear; for the latter the compiler drops the
    // unused rotation and deflection terms.
    template <class EffectsAt, class Out>
    static void Evaluate(const std::vector<double>& x, const EffectsAt& effectsAt, Out& out, bool accumulate);
    template <bool accumulate, class EffectsAt, class Out>
    static void EvaluateAs(const std::vector<double>& x, const EffectsAt& effectsAt, Out& out);
    // Moment and shear alone, the loop of every load position: in the wide
    // build where the processor has it.
    template <bool accumulate, class EffectsAt>
    static void EvaluateAs(const std::vector<double>& x, const EffectsAt& effectsAt, MomentShear& out);
    template <bool accumulate, class EffectsAt, class Out>
    static void EvaluateAt(const double* at, std::size_t n, const EffectsAt& effectsAt, Out& out);
    template <bool accumulate, class EffectsAt>
    QEL_WIDE_VECTORS static void EvaluateWide(const double* at, std::size_t n, const EffectsAt& effectsAt,
                                              MomentShear& out);

private:
    static void Put(CMbrResults& out, std::size_t k, double x, double v, double m, const Effects& e,
                    bool accumulate)
    {
        if (accumulate)
        {
            out.V[k] += v;
            out.M[k] += m;
            out.R[k] += e.R;
            out.D[k] += e.D;
        }
        else
        {
            out.x[k] = x;
            out.V[k] = v;
            out.M[k] = m;
            out.R[k] = e.R;
            out.D[k] = e.D;
        }
    }

    static void Put(MomentShear& out, std::size_t k, double /*x*/, double v, double m, const Effects& /*e*/,
                    bool accumulate)
    {
        if (accumulate)
        {
            out.V[k] += v;
            out.M[k] += m;
        }
        else
        {
            out.V[k] = v;
            out.M[k] = m;
        }
    }
};

template <class EffectsAt, class Out>
void CLoad::Evaluate(const std::vector<double>& x, const EffectsAt& effectsAt, Out& out, bool accumulate)
{
    if (accumulate)
        EvaluateAs<true>(x, effectsAt, out);
    else
        EvaluateAs<false>(x, effectsAt, out);
}

template <bool accumulate, class EffectsAt, class Out>
void CLoad::EvaluateAs(const std::vector<double>& x, const EffectsAt& effectsAt, Out& out)
{
    EvaluateAt<accumulate>(x.data(), x.size(), effectsAt, out);
}

template <bool accumulate, class EffectsAt>
void CLoad::EvaluateAs(const std::vector<double>& x, const EffectsAt& effectsAt, MomentShear& out)
{
    if (UseWideVectors())
        EvaluateWide<accumulate>(x.data(), x.size(), effectsAt, out);
    else
        EvaluateAt<accumulate>(x.data(), x.size(), effectsAt, out);
}

template <bool accumulate, class EffectsAt>
void CLoad::EvaluateWide(const double* at, std::size_t n, const EffectsAt& effectsAt, MomentShear& out)
{
    EvaluateAt<accumulate>(at, n, effectsAt, out);
}

template <bool accumulate, class EffectsAt, class Out>
void CLoad::EvaluateAt(const double* at, std::size_t n, const EffectsAt& effectsAt, Out& out)
{
    if (n == 0)
        return;
    // The end entries apart, so that the loop between them does not test for them.
    const Effects first = effectsAt(at[0]);
    Put(out, 0, at[0], 0.0, 0.0, first, accumulate);
    for (std::size_t k = 1; k + 1 < n; ++k)
    {
        const Effects e = effectsAt(at[k]);
        Put(out, k, at[k], e.V, e.M, e, accumulate);
    }
    if (n > 1)
    {
        const Effects last = effectsAt(at[n - 1]);
        Put(out, n - 1, at[n - 1], 0.0, 0.0, last, accumulate);
    }
}
