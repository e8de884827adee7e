// How a check reaches the reader of input files, as a table, so that a run can be pointed at
// the reader itself or at a stand-in (tests, benchmarks). Every entry takes the file's path and
// keeps nothing between calls: checks on several threads at once share nothing through it.
#pragma once

#include <string>

#include "input/input_walk.h"
#include "run/run_control.h"

namespace zelvane {

struct TBoundaryReaderApi {
  // The input file's counts and lists, or the code and account of what is wrong with it (the
  // codes of the library's initialize). The path is the caller's: absolute, or relative to the
  // working directory, which nothing changes.
  reader::TInputReading (*ReadInputFile)(const std::string& InputFile) = nullptr;
  // What the input file says about its run in time (Datasets 2A to 6).
  reader::TRunControl (*ReadRunControl)(const std::string& InputFile) = nullptr;
};

}  // namespace zelvane
