// The reader of HalvoReader22 itself, linked into the engine: the same reading of an input file
// as the library's initialize, reached by path and without the library's own state, which
// stays for the library's outside callers.
#pragma once

#include "boundary_reader_api.h"

namespace zelvane {

const TBoundaryReaderApi& HalvoReaderLibrary();

}  // namespace zelvane
