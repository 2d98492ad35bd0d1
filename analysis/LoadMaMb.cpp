/*
 * Effects of a pair of end moments on a span. The fixed-end forces pass the moments through along
 * with the shear couple that balances them. A single templated Fill either stores or adds, into
 * full results or into moment and shear alone.
 */
#include "analysis/LoadMaMb.h"

CLoadMaMb::CLoadMaMb(double Ma, double Mb) : CLoad(kMaMb), m_Ma(Ma), m_Mb(Mb)
{
}

EndForces CLoadMaMb::GetFixedEndForces(double L)
{
    // S is the shear couple: Ma = 10, Mb = 20 and L = 6 give S = 5, so Va = 5 and Vb = -5.
    const double S = (m_Ma + m_Mb) / L;
    EndForces f;
    f.Ma = m_Ma;
    f.Mb = m_Mb;
    f.Va = S;
    f.Vb = -S;
    return f;
}

CMbrResults CLoadMaMb::GetResults(const std::vector<double>& x, double L)
{
    CMbrResults results(x.size());
    Fill(x, L, results, false);
    return results;
}

void CLoadMaMb::AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total)
{
    Fill(x, L, total, true);
}

void CLoadMaMb::AddMomentShear(const std::vector<double>& x, double L, MomentShear out)
{
    Fill(x, L, out, true);
}

void CLoadMaMb::GetMomentShear(const std::vector<double>& x, double L, MomentShear out)
{
    Fill(x, L, out, false);
}

template <class Out>
void CLoadMaMb::Fill(const std::vector<double>& x, double L, Out& out, bool accumulate) const
{
    const double S = (m_Ma + m_Mb) / L;
    const double Ma = m_Ma;
    // C makes the deflection zero at both ends: in D(L), the Ma and Mb terms cancel exactly.
    const double C = m_Ma * L / 3 - m_Mb * L / 6;
    Evaluate(
        x,
        [=](double s) {
            return Effects{S, S * s - Ma, S * s * s / 2 - Ma * s + C, S * s * s * s / 6 - Ma * s * s / 2 + C * s};
        },
        out, accumulate);
}
