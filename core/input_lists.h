// The check's first step: the input file's node count and its two boundary lists, read through
// the reader by the input file's path.
#pragma once

#include <string>

#include "boundary_reader_api.h"
#include "check_types.h"
#include "path_rules.h"

namespace zelvane {

// Reads InputFileName through Reader, by the path as the caller gave it; the working directory
// is left as it is, and nothing outlives the call, so checks on several threads read at once.
// Each list holds as many entries as the reader's count for it says (an entry it does not
// hold is no node, index -1, as the library's entry points hand such an entry out). Fails with
// EReaderError for a non-zero error code, its detail the reader's account (and, for another of
// the run's files chosen by mistake, what that file is); with ECheckFailure "Range check error"
// for a negative count; with std::bad_alloc for lists beyond the machine's memory.
TInputLists ReadInputLists(const std::string& InputFileName, const TBoundaryReaderApi& Reader,
                           TPathStyle PathStyle);

}  // namespace zelvane
