// Whether the node file's table of time steps belongs to the run the input file describes:
// each printed step must lie at the time the input file's schedule gives it, to the digits the
// table prints.
#pragma once

#include <vector>

#include "check_types.h"

namespace zelvane {

// Fails with ECheckFailure naming the first step whose tabled time differs from StepTimes
// (t(0) .. t(M)) beyond half a unit in the table's last printed digit. Rows whose step lies
// beyond M, or whose time does not read as a number, say nothing here.
void CheckTabledStepTimes(const std::vector<TSolvedSteps>& Rows,
                          const std::vector<double>& StepTimes, char DecimalSeparator);

}  // namespace zelvane
