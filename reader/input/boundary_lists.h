// Datasets 17 to 20: the source and boundary lists, each ended by a 0 record and present only
// when its count is above 0. Datasets 19 and 20 give the library's two lists.
#pragma once

#include "input/boundary_input.h"
#include "input/dataset_walk.h"

namespace zelvane::reader {

void ReadBoundaryLists(TDatasetWalk& Walk, TBoundaryInput& Input);

}  // namespace zelvane::reader
