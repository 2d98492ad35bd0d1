/*
 * Effects of a uniform load over a whole span: clamped fixed-end forces, plus simply supported
 * shear, moment, rotation and deflection. These come from one templated Fill that either stores or
 * adds, into full results or into moment and shear alone.
 */
#include "analysis/LoadUDL.h"

CLoadUDL::CLoadUDL(double w) : CLoad(kUDL), m_w(w)
{
}

CLoadUDL::CLoadUDL(int span, double w) : CLoadUDL(w)
{
    m_nSpan = span;
}

EndForces CLoadUDL::GetFixedEndForces(double L)
{
    const double W = m_Factor * m_w;
    EndForces f;
    // With a factored W = 10 and L = 6: Ma = 30, Mb = -30, Va = Vb = 30.
    f.Ma = W * L * L / 12;
    f.Mb = -W * L * L / 12;
    f.Va = W * L / 2;
    f.Vb = W * L / 2;
    return f;
}

CMbrResults CLoadUDL::GetResults(const std::vector<double>& x, double L)
{
    CMbrResults results(x.size());
    Fill(x, L, results, false);
    return results;
}

void CLoadUDL::AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total)
{
    Fill(x, L, total, true);
}

void CLoadUDL::AddMomentShear(const std::vector<double>& x, double L, MomentShear out)
{
    Fill(x, L, out, true);
}

template <class Out>
void CLoadUDL::Fill(const std::vector<double>& x, double L, Out& out, bool accumulate) const
{
    const double W = m_Factor * m_w;
    const double Ra = W * L / 2;
    // C makes the deflection zero at both span ends. At mid-span the moment peaks at W L²/8, for
    // example 45 for W = 10 and L = 6.
    const double C = -W * L * L * L / 24;
    Evaluate(
        x,
        [=](double s) {
            return Effects{Ra - W * s, Ra * s - W * s * s / 2,
                           Ra * s * s / 2 - W * s * s * s / 6 + C,
                           Ra * s * s * s / 6 - W * s * s * s * s / 24 + C * s};
        },
        out, accumulate);
}
