// Dataset 6 read with its values typed: the 2.0 layout's single record, or the schedules of
// the 2.1 and 2.2 layouts, for the checker that rebuilds the run's time steps from them.
#pragma once

#include "input/dataset_walk.h"
#include "run/run_control.h"

namespace zelvane::reader {

// Reads Dataset 6 in the form Control's layout and transport mode give it, into Control's
// Control20, Schedules and TimeControlWhere. Throws EInputError ("<file>, line <n>: Dataset 6
// ...") for a value of the wrong type, a missing value, a name longer than 10 characters or
// given twice, an unknown type or CREFT, and for what the library's own walk refuses.
void ReadTimeControl(TDatasetWalk& Walk, TRunControl& Control);

}  // namespace zelvane::reader
