/*
 * Copies one field of each load effect into a plain array.
 */
#include "analysis/Envelope.h"

std::vector<double> CEnvelope::ExtractComponent(const std::vector<PointLoadEffect>& effects, int selector)
{
    // The selector picks a pointer to member, read from every effect in order; an unknown selector
    // returns before allocating.
    double PointLoadEffect::*member = nullptr;
    switch (selector)
    {
    case 0: member = &PointLoadEffect::xBeam; break;
    case 1: member = &PointLoadEffect::xLoadModel; break;
    case 2: member = &PointLoadEffect::val; break;
    default: return {};
    }
    std::vector<double> out;
    out.reserve(effects.size());
    for (const PointLoadEffect& e : effects)
        out.push_back(e.*member);
    return out;
}
