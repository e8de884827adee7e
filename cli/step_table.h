// Each compared block's own extremes as a text table, one row a block.
#pragma once

#include <string>

#include "check_types.h"

namespace zelvane::cli {

// Time step, model time, and for each of the four extremes its relative difference, node and
// matching digits; "-" where the block compared nothing of that list.
std::string StepTable(const TCheckResults& Results, char DecimalSeparator);

}  // namespace zelvane::cli
