#pragma once
#include "analysis/Load.h"

// Uniform load w (kN/m) over the length c (m) starting at a (m) from the
// span's left end.
class CLoadPUDL : public CLoad
{
public:
    CLoadPUDL(double w, double a, double c);

    EndForces GetFixedEndForces(double L) override;
    CMbrResults GetResults(const std::vector<double>& x, double L) override;
    void AddMomentShear(const std::vector<double>& x, double L, MomentShear out) override;

    double m_w;
    double m_a;
    double m_c;

protected:
    void AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total) override;

private:
    double LoadedLengthOnSpan(double L) const;
    template <class Out>
    void Fill(const std::vector<double>& x, double L, Out& out, bool accumulate) const;
};
