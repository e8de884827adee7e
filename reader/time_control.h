// Dataset 4's transport mode and Dataset 6, the time step control and its schedules: read
// only as far as they decide where the following datasets start.
#pragma once

#include "dataset_walk.h"
#include "model_version.h"

namespace zelvane::reader {

// Dataset 4; true for steady transport.
bool ReadSteadyTransport(TDatasetWalk& walk);

// Dataset 6 in the layout's form.
void SkipTimeControl(TDatasetWalk& walk, TLayout layout, bool steadyTransport);

}  // namespace zelvane::reader
