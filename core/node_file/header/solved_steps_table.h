// The table of time steps at the top of a node file: for each step the file prints, the
// latest steps at which the model solved pressure and concentration. Where the model skipped
// solving, a block shows an older solution, which belongs to that older step's boundary
// values.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "check_types.h"

namespace zelvane {

// The heading line above the table's rows ("[Printed? / Latest time step computed]").
bool IsSolvedStepsHeading(std::string_view Line);

// A row of the table: "##", the printed step, its time, then "Y" or "N" and the latest solved
// step for pressure, the same for concentration (a third pair, for saturation, may follow).
std::optional<TSolvedSteps> SolvedStepsRow(std::string_view Line);

// The row of Step in Rows (sorted by step), or null.
const TSolvedSteps* FindSolvedSteps(const std::vector<TSolvedSteps>& Rows, int32_t Step);

}  // namespace zelvane
