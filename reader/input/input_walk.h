// The walk over an input file, dataset by dataset in their order, from Dataset 1 to the end of
// Dataset 20. Dataset 22, the element incidences, is never read.
#pragma once

#include <cstddef>
#include <string>

#include "input/boundary_input.h"
#include "text/line_file.h"

namespace zelvane::reader {

// Reads FileName (found through the working directory). Throws EInputError with the code
// and the message of the first thing that is wrong. A negative NN, NE, NPBC or NUBC is handed
// back as it stands, with empty lists: the caller refuses it.
TBoundaryInput ReadBoundaryInput(const std::string& FileName,
                                 std::size_t BufferSize = TLineFile::DefaultBufferSize);

}  // namespace zelvane::reader
