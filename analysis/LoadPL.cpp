/*
 * Effects of a point load on a span: clamped fixed-end forces, and simply supported effects at
 * each sample point. Both paths call UpdateB first, so m_b always follows the last L given.
 */
#include "analysis/LoadPL.h"

CLoadPL::CLoadPL(double P, double a) : CLoad(kPL), m_P(P), m_a(a)
{
}

CLoadPL::CLoadPL(int span, double P, double a) : CLoadPL(P, a)
{
    m_nSpan = span;
}

void CLoadPL::UpdateB(double L)
{
    const double b = L - m_a;
    // Clamped at 0, so a load past the span end gives b = 0 rather than a negative distance.
    m_b = b > 0.0 ? b : 0.0;
}

EndForces CLoadPL::GetFixedEndForces(double L)
{
    UpdateB(L);
    // Beyond the span, the stored m_EndForces are returned in place of the formulas.
    if (m_a > L)
        return m_EndForces;
    const double P = m_Factor * m_P;
    const double a = m_a;
    const double b = m_b;
    EndForces f;
    // With P = 10, a = 2, b = 4, L = 6: Ma = 8.89, Mb = -4.44, Va = 7.41, Vb = 2.59, and the two
    // shears sum to P.
    f.Ma = P * a * b * b / (L * L);
    f.Mb = -P * a * a * b / (L * L);
    f.Va = P * (b * L * L - a * a * b + a * b * b) / (L * L * L);
    f.Vb = P * (a * L * L + a * a * b - a * b * b) / (L * L * L);
    return f;
}

CMbrResults CLoadPL::GetResults(const std::vector<double>& x, double L)
{
    CMbrResults results(x.size());
    Fill(x, L, results, false);
    return results;
}

void CLoadPL::AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total)
{
    Fill(x, L, total, true);
}

void CLoadPL::AddMomentShear(const std::vector<double>& x, double L, MomentShear out)
{
    Fill(x, L, out, true);
}

template <class Out>
void CLoadPL::Fill(const std::vector<double>& x, double L, Out& out, bool accumulate)
{
    UpdateB(L);
    const double P = m_Factor * m_P;
    const double a = m_a;
    const double b = m_b;
    const double Ra = P * b / L;
    // C sets the deflection to zero at s = L. Step is 1 at s = a, so the shear there already
    // includes -P.
    const double C = P * b * (b * b - L * L) / (6 * L);
    Evaluate(
        x,
        [=](double s) {
            const double m = Macaulay(s - a);
            return Effects{Ra - P * Step(s - a), Ra * s - P * m,
                           Ra * s * s / 2 - P * m * m / 2 + C,
                           Ra * s * s * s / 6 - P * m * m * m / 6 + C * s};
        },
        out, accumulate);
}
