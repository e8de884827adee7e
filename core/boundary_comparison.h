// Comparison of calculated with specified boundary values.
#pragma once

#include <string>

#include "check_types.h"

namespace zelvane {

// Compares the time step just read (when State.AllNodesRead) against both boundary lists and
// updates the four extremes. Fails with "Invalid floating point operation" for a value that is
// not finite, "Floating point overflow" for a difference beyond the double range, and with a
// message naming the node for a node index at or above NodeCount.
void CompareBoundaryValues(TRunState& State);

// Number of matching significant digits for a relative difference: empty when it is not
// above 0, otherwise a whole number of 0 or more in decimal.
std::string MatchingDigits(double RelativeDifference);

}  // namespace zelvane
