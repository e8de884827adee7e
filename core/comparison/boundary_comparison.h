// Comparison of calculated with specified boundary values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "check_types.h"

namespace zelvane {

// Compares the time step just read (when State.AllNodesRead) against both boundary lists, or
// those of them State.ComparePressure and State.CompareConcentration ask for, and updates the
// four extremes. Fails with "Invalid floating point operation" for a value that is
// not finite, "Floating point overflow" for a difference beyond the double range, and with a
// message naming the node for a node index at or above NodeCount.
void CompareBoundaryValues(TRunState& State);

// Compares the block just read, when complete, against the values in force at the steps at
// which its values were solved (State.ValuesInForce), and only the lists that hold a solution
// there.
void CompareTimeStep(TRunState& State);

// Number of matching significant digits for a relative difference: empty when it is not
// above 0, otherwise a whole number of 0 or more in decimal.
std::string MatchingDigits(double RelativeDifference);
// The same as a number.
std::optional<int32_t> MatchingDigitCount(double RelativeDifference);

}  // namespace zelvane
