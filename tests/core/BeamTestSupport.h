#pragma once

// Beams built the way the core tests need them.

#include "analysis/Beam.h"

#include <memory>
#include <vector>

// Spans of one stiffness with the given restraint codes (two per node).
inline CBeam MakeBeam(const std::vector<double>& lengths, const std::vector<double>& codes, double ei = 1e11)
{
    CBeam beam;
    beam.SetvL(lengths);
    beam.SetEI(ei);
    beam.SetvR(codes);
    return beam;
}

// A bridge's beam: every node held vertically and free to rotate.
inline std::shared_ptr<CBeam> BridgeBeam(const std::vector<double>& spans)
{
    std::vector<double> codes;
    for (std::size_t i = 0; i <= spans.size(); ++i)
        codes.insert(codes.end(), {-1.0, 0.0});
    return std::make_shared<CBeam>(MakeBeam(spans, codes));
}
