// The entry points of a boundary reader library as a table, so that a run can be pointed at
// the real library or at a stand-in (tests, benchmarks).
#pragma once

#include <string>

#include "boundary_reader.h"
#include "run/run_control.h"

namespace zelvane {

struct TBoundaryReaderApi {
  decltype(&::initialize) initialize = nullptr;
  decltype(&::getspecpresnodenumber) getspecpresnodenumber = nullptr;
  decltype(&::getspecconcnodenumber) getspecconcnodenumber = nullptr;
  decltype(&::close_file) close_file = nullptr;
  // Optional: the library's account of its last error.
  decltype(&::lasterror) lasterror = nullptr;
  // What the input file says about its run in time (Datasets 2A to 6); null for the reader
  // library's own reading of it.
  reader::TRunControl (*ReadRunControl)(const std::string& InputFile) = nullptr;
};

}  // namespace zelvane
