// Pressure differences as heads: what a difference of pressure means in metres of water.
#pragma once

#include <optional>

#include "check_types.h"
#include "run/run_parameters.h"

namespace zelvane {

// The pressure of one metre of water, RHOW0 |g|; empty where the input file does not give the
// density or the gravity, or where either is not above 0 (a run without gravity has no head).
std::optional<double> PressurePerMetre(const reader::TRunParameters& Parameters);

// Sets the head difference of every pressure extreme of the results: the four of the table,
// each step's and each entry's, and the worst of the values other than 0.
void AddHeadDifferences(TCheckResults& Results, double PressurePerMetre);

}  // namespace zelvane
