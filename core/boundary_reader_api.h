// The entry points of a boundary reader library as a table, so that a run can be pointed at
// the real library or at a stand-in (tests, benchmarks).
#pragma once

#include "boundary_reader.h"

namespace zelvane {

struct TBoundaryReaderApi {
  decltype(&::initialize) initialize = nullptr;
  decltype(&::getspecpresnodenumber) getspecpresnodenumber = nullptr;
  decltype(&::getspecconcnodenumber) getspecconcnodenumber = nullptr;
  decltype(&::close_file) close_file = nullptr;
  // Optional: the library's account of its last error.
  decltype(&::lasterror) lasterror = nullptr;
};

}  // namespace zelvane
