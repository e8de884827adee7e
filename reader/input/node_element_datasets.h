// Datasets 14A to 15B: one record per node and one per element. They make up nearly all of a
// large input file; their records are counted and checked, their values never converted.
#pragma once

#include <cstdint>

#include "input/dataset_walk.h"

namespace zelvane::reader {

void SkipNodesAndElements(TDatasetWalk& Walk, int Dimensions, int32_t NN, int32_t NE);

}  // namespace zelvane::reader
