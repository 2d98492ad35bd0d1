#pragma once
#include "analysis/Load.h"

// A pair of end moments on a span (counterclockwise positive). The solver
// evaluates one per span with the span's total end moments; the factor is not
// applied.
class CLoadMaMb : public CLoad
{
public:
    CLoadMaMb(double Ma, double Mb);

    EndForces GetFixedEndForces(double L) override;
    CMbrResults GetResults(const std::vector<double>& x, double L) override;
    void AddMomentShear(const std::vector<double>& x, double L, MomentShear out) override;
    // The moment and shear of GetResults, stored rather than added.
    void GetMomentShear(const std::vector<double>& x, double L, MomentShear out);

    double m_Ma;
    double m_Mb;

protected:
    void AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total) override;

private:
    template <class Out>
    void Fill(const std::vector<double>& x, double L, Out& out, bool accumulate) const;
};
