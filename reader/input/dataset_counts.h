// Dataset 3: the seven counts that size the lists and the records after it.
#pragma once

#include "input/boundary_input.h"
#include "input/dataset_walk.h"

namespace zelvane::reader {

// NN NE NPBC NUBC NSOP NSOU NOBS, each an integer; negative counts are handed back as they stand.
TDatasetCounts ReadCounts(TDatasetWalk& Walk);

}  // namespace zelvane::reader
