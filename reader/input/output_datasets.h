// Datasets 8A to 8E, the output controls and observation points: read only as far as they
// decide where Dataset 9 starts.
#pragma once

#include <cstdint>

#include "input/dataset_walk.h"
#include "input/model_version.h"

namespace zelvane::reader {

void SkipOutputControls(TDatasetWalk& Walk, TLayout Layout, int32_t NOBS);

}  // namespace zelvane::reader
