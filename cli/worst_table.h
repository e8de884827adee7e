// The entries of each boundary list that met their values least well, as text tables.
#pragma once

#include <cstddef>
#include <string>

#include "check_types.h"

namespace zelvane::cli {

// For each list with compared entries, a heading line and its Count worst entries, largest
// difference first: node, the time step where the difference was largest, the difference,
// specified and calculated value, matching digits.
std::string WorstTable(const TCheckResults& Results, std::size_t Count, char DecimalSeparator);

}  // namespace zelvane::cli
