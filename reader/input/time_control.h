// Dataset 4's transport mode and Dataset 6, the time step control and its schedules: read
// only as far as they decide where the following datasets start.
#pragma once

#include "input/dataset_walk.h"
#include "input/model_version.h"

namespace zelvane::reader {

// Dataset 4; true for steady transport.
bool ReadSteadyTransport(TDatasetWalk& Walk);
// Dataset 4's first three values, from Cursor at the record's start; true for steady
// transport.
bool ReadTransportMode(TDatasetWalk& Walk, TValueCursor& Cursor);

// Dataset 6 in the layout's form.
void SkipTimeControl(TDatasetWalk& Walk, TLayout Layout, bool SteadyTransport);

// The pieces of Dataset 6 in the 2.1 and 2.2 layouts, for a walk that also reads the schedules.
// Every record up to and including the first whose first value is "-".
void SkipToDash(TDatasetWalk& Walk);
// NSCH, the first value of the next record; not negative.
int32_t ReadScheduleCount(TDatasetWalk& Walk);
// The name that starts schedule Number of NSCH = Count, the first value on Cursor; fails at a
// "-" record that comes too early.
TValue ReadScheduleName(TDatasetWalk& Walk, TValueCursor& Cursor, int64_t Number, int32_t Count);
// The "-" record after the schedules.
void ReadSchedulesEnd(TDatasetWalk& Walk, int32_t Count);

}  // namespace zelvane::reader
