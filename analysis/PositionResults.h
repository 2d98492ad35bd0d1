#pragma once
#include <memory>

class CBeamResults;

// The solved beam at one load position and that position (the front of the
// load model, in metres from the left end of the beam).
struct PositionResults
{
    std::shared_ptr<CBeamResults> pResults;
    double xLoadModel = 0.0;
};
