#pragma once
#include "analysis/Load.h"

// Point load P (kN) at a (m) from the span's left end. m_b, the distance to
// the right end, is recomputed by both virtual operations.
class CLoadPL : public CLoad
{
public:
    CLoadPL(double P, double a);
    CLoadPL(int span, double P, double a);

    EndForces GetFixedEndForces(double L) override;
    CMbrResults GetResults(const std::vector<double>& x, double L) override;
    void AddMomentShear(const std::vector<double>& x, double L, MomentShear out) override;

    double m_P;
    double m_a;
    double m_b = 0.0;

protected:
    void AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total) override;

private:
    void UpdateB(double L);
    template <class Out>
    void Fill(const std::vector<double>& x, double L, Out& out, bool accumulate);
};
