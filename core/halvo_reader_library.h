// The boundary reader library HalvoReader22, linked by name.
#pragma once

#include "boundary_reader_api.h"

namespace zelvane {

const TBoundaryReaderApi& HalvoReaderLibrary();

}  // namespace zelvane
