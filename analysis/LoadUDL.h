/*
 * Declares the whole-span uniform load, with m_w held unfactored; every evaluation multiplies it
 * by m_Factor.
 */
#pragma once
#include "analysis/Load.h"

// Uniform load over the whole span, kN/m.
class CLoadUDL : public CLoad
{
public:
    explicit CLoadUDL(double w);
    // Sets the span index directly, as the load placer does for each span.
    CLoadUDL(int span, double w);

    EndForces GetFixedEndForces(double L) override;
    CMbrResults GetResults(const std::vector<double>& x, double L) override;
    void AddMomentShear(const std::vector<double>& x, double L, MomentShear out) override;

    double m_w;

protected:
    void AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total) override;

private:
    template <class Out>
    void Fill(const std::vector<double>& x, double L, Out& out, bool accumulate) const;
};
