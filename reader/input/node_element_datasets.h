// Datasets 14A to 15B: one record per node and one per element. They make up nearly all of a
// large input file; their records are counted and checked, their values never converted.
#pragma once

#include <cstdint>

#include "input/dataset_walk.h"

namespace zelvane::reader {

void SkipNodesAndElements(TDatasetWalk& walk, int dimensions, int32_t nn, int32_t ne);

}  // namespace zelvane::reader
