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
reader::TBoundaryFileRules BoundaryFileRulesOf(const TInputLists& Lists);

// History is null when the run has no file list (or its values are ignored). Fails with
// ECheckFailure when a restart's lists do not match the input file's.
TValuesInForce ValuesInForceOf(const TInputLists& Lists, const reader::TRunControl& Control,
                               const reader::TRunHistory* History);

// For each list, its entries whose values the user's own code sets: negative in the input
// file's lists, or so marked in a restart's state.
TPerList<int32_t> NotCheckableCounts(const TInputLists& Lists, const reader::TRunHistory* History);
// Each entry's record before the comparison, in list order: the node it names (from 1; for an
// entry set by the user's own code, the node of its negative number) and whether the user's
// own code sets it.
TPerList<std::vector<TEntryWorst>> StartingEntries(const TInputLists& Lists,
                                                   const reader::TRunHistory* History);

}  // namespace zelvane
