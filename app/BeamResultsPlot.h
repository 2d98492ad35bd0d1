#pragma once
// The two charts of one beam solution (single-position results and the
// built-in beam test): bending moment with its sign turned, then shear, each
// with the beam drawn over it as a thick black line.
#include "ui/ResultPlots.h"

class CBeamResults;

PlotSteps BeamResultsPlot(const CBeamResults& results);
