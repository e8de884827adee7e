// Dataset 2A: the model string, which tells the layout the rest of the file has.
#pragma once

#include <string>

#include "input/dataset_walk.h"

namespace zelvane::reader {

// The layouts differ only in Datasets 6, 8A, 8D and 8E.
enum class TLayout { Version20, Version21, Version22 };

TLayout ReadModelVersion(TDatasetWalk& Walk);
// The same, also giving the string's first word, the model's name: the run's file list is
// found under it.
TLayout ReadModelVersion(TDatasetWalk& Walk, std::string& ModelName);

}  // namespace zelvane::reader
