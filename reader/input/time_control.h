// Dataset 4's transport mode and Dataset 6, the time step control and its schedules: read
// only as far as they decide where the following datasets start.
#pragma once

#include "input/dataset_walk.h"
#include "input/model_version.h"

namespace zelvane::reader {

// Dataset 4; true for steady transport.
bool ReadSteadyTransport(TDatasetWalk& walk);
// Dataset 4's first three values, from Cursor at the record's start; true for steady
// transport.
bool ReadTransportMode(TDatasetWalk& walk, TValueCursor& cursor);

// Dataset 6 in the layout's form.
void SkipTimeControl(TDatasetWalk& walk, TLayout layout, bool steadyTransport);

// The pieces of Dataset 6 in the 2.1 and 2.2 layouts, for a walk that also reads the schedules.
// Every record up to and including the first whose first value is "-".
void SkipToDash(TDatasetWalk& walk);
// NSCH, the first value of the next record; not negative.
int32_t ReadScheduleCount(TDatasetWalk& walk);
// The name that starts schedule Number of NSCH = Count, the first value on Cursor; fails at a
// "-" record that comes too early.
TValue ReadScheduleName(TDatasetWalk& walk, TValueCursor& cursor, int64_t number, int32_t count);
// The "-" record after the schedules.
void ReadSchedulesEnd(TDatasetWalk& walk, int32_t count);

}  // namespace zelvane::reader
