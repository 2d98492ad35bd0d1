#include "analysis/LoadPUDL.h"

CLoadPUDL::CLoadPUDL(double w, double a, double c) : CLoad(kPUDL), m_w(w), m_a(a), m_c(c)
{
}

// The part of the loaded length that lies on the span (none when it starts beyond it).
double CLoadPUDL::LoadedLengthOnSpan(double L) const
{
    if (m_a + m_c <= L)
        return m_c;
    const double onSpan = L - m_a;
    return onSpan > 0.0 ? onSpan : 0.0;
}

EndForces CLoadPUDL::GetFixedEndForces(double L)
{
    if (m_a > L)
        return m_EndForces;
    const double W = m_Factor * m_w;
    const double c = LoadedLengthOnSpan(L);
    const double p = m_a + c / 2;
    const double q = L - p;
    EndForces f;
    f.Va = W * c / (L * L * L) * ((2 * p + L) * q * q + (p - q) * c * c / 4);
    f.Vb = W * c - f.Va;
    f.Ma = W * c / (L * L) * (p * q * q + (p - 2 * q) * c * c / 12);
    f.Mb = -W * c / (L * L) * (q * p * p + (q - 2 * p) * c * c / 12);
    return f;
}

CMbrResults CLoadPUDL::GetResults(const std::vector<double>& x, double L)
{
    CMbrResults results(x.size());
    Fill(x, L, results, false);
    return results;
}

void CLoadPUDL::AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total)
{
    Fill(x, L, total, true);
}

// The effects use the same clipped loaded length as the fixed-end forces, so a
// piece that runs past the span end cannot leave a moment at the support.
void CLoadPUDL::AddMomentShear(const std::vector<double>& x, double L, MomentShear out)
{
    Fill(x, L, out, true);
}

template <class Out>
void CLoadPUDL::Fill(const std::vector<double>& x, double L, Out& out, bool accumulate) const
{
    const double W = m_Factor * m_w;
    const double a = m_a;
    const double c = LoadedLengthOnSpan(L);
    const double e = a + c;
    const double Ra = W * c * (L - e + c / 2) / L;
    const double La = L - a;
    const double Le = L - e;
    const double C = (W * La * La * La * La / 24 - W * Le * Le * Le * Le / 24 - Ra * L * L * L / 6) / L;
    Evaluate(
        x,
        [=](double s) {
            const double ma = Macaulay(s - a);
            const double me = Macaulay(s - e);
            return Effects{Ra - W * ma + W * me, Ra * s - W * ma * ma / 2 + W * me * me / 2,
                           Ra * s * s / 2 - W * ma * ma * ma / 6 + W * me * me * me / 6 + C,
                           Ra * s * s * s / 6 - W * ma * ma * ma * ma / 24 + W * me * me * me * me / 24 +
                               C * s};
        },
        out, accumulate);
}
