// One whole check: input file and node file in, the four extremes out.
#pragma once

#include <string>

#include "boundary_reader_api.h"
#include "check_types.h"
#include "node_file_reader.h"
#include "path_rules.h"

namespace zelvane {

struct TCheckOptions {
  // The reader library's entry points; null for the library HalvoReader22.
  const TBoundaryReaderApi* Reader = nullptr;
  TPathStyle PathStyle = NativePathStyle();
  TNodeFileOptions NodeFile;
};

// Makes the input file's folder the working directory (and leaves it so), opens the input file
// through the reader library, fetches both boundary lists, reads the node file, compares the
// last time step and closes the library again on every way out. Fails with EReaderError
// when initialize gives a non-zero error code, ECheckFailure otherwise.
TCheckResults RunBoundaryCheck(const std::string& InputFileName, const std::string& NodeFileName,
                               const TCheckOptions& Options);

}  // namespace zelvane
