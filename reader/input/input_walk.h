// The walk over an input file, dataset by dataset in their order, from Dataset 1 to the end of
// Dataset 20. Dataset 22, the element incidences, is never read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "input/boundary_input.h"
#include "text/line_file.h"

namespace zelvane::reader {

// Reads FileName (relative to the working directory unless absolute; the files it inserts
// relative to its folder). Throws EInputError with the code and the message of the first thing
// that is wrong. A negative NN, NE, NPBC or NUBC is handed back as it stands, with empty lists:
// the caller refuses it.
TBoundaryInput ReadBoundaryInput(const std::string& FileName,
                                 std::size_t BufferSize = TLineFile::DefaultBufferSize);

// What reading an input file came to, for callers that take a failure as a code: the library's
// entry points, and the check engine, which reads through this on any thread at once.
struct TInputReading {
  int32_t ErrorCode = 0;  // codes::Success, or the code of initialize
  // Where and why the reading failed ("model.inp, line 512: ..."); empty when it did not.
  std::string Account;
  // Empty lists when the reading failed.
  TBoundaryInput Input;
};

// ReadBoundaryInput with its failures as codes, memory exhausted as codes::InternalFailure.
TInputReading ReadInputFile(const std::string& fileName) noexcept;

}  // namespace zelvane::reader
