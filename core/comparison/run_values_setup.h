// The values in force over a run, put together from what the reader found: the lists as the
// library handed them out, a restart's starting state, and the blocks of the time-dependent
// boundary files.
#pragma once

#include "check_types.h"
#include "comparison/values_in_force.h"
#include "run/run_control.h"
#include "run/run_history.h"

namespace zelvane {

// Which nodes the lists hold, for checking the time-dependent files' node numbers.
reader::TBoundaryFileRules BoundaryFileRulesOf(const TRunState& State);

// History is null when the run has no file list (or its values are ignored). Fails with
// ECheckFailure when a restart's lists do not match the input file's.
TValuesInForce ValuesInForceOf(const TRunState& State, const reader::TRunControl& Control,
                               const reader::TRunHistory* History);

// Entries whose values the user's own code sets: negative in the input file's lists, or so
// marked in a restart's state.
int32_t PressuresNotCheckable(const TRunState& State, const reader::TRunHistory* History);
int32_t ConcentrationsNotCheckable(const TRunState& State, const reader::TRunHistory* History);
// Marks those entries in State.Results.PresEntries and ConcEntries (SetByUserCode).
void MarkEntriesSetByUserCode(TRunState& State, const reader::TRunHistory* History);

}  // namespace zelvane
