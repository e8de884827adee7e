// One whole check: input file and node file in, the four extremes out.
#pragma once

#include <cstddef>
#include <string>

#include "boundary_reader_api.h"
#include "check_types.h"
#include "node_file/node_file_reader.h"
#include "path_rules.h"

namespace zelvane {

struct TCheckOptions {
  // The reader of input files; null for the reader of the library HalvoReader22.
  const TBoundaryReaderApi* Reader = nullptr;
  TPathStyle PathStyle = NativePathStyle();
  TNodeFileOptions NodeFile;
  // The run's file list (full path); empty: the list in the input file's folder that names
  // the input file, if there is one.
  std::string FileList;
  // Compare against the input file's values alone, ignoring any file list; whether the run is
  // steady, and the node file's table of solved steps, still count.
  bool InputValuesOnly = false;
  // Keep each compared block's own four extremes (TCheckResults::Steps) and each boundary
  // entry's largest difference (PresEntries, ConcEntries).
  bool PerStep = false;
  bool PerEntry = false;
  // With PerEntry, keep each entry's values over the run too (TEntryWorst::Series), thinned
  // evenly so that all entries together keep about this many points at most; 0: none.
  std::size_t SeriesBudget = 0;
};

// Reads the input file's boundary lists through the reader by the input file's path, reads what
// the run's other files say about the values in force at each step, reads the node file and
// compares the last time step. The working directory is neither changed nor needed beyond the
// paths given, and a check shares nothing with another: checks may run on several threads at
// once. Fails with EReaderError when the reader gives a non-zero error code (initialize's
// codes), ECheckFailure otherwise (also for a broken file list, initial-conditions or
// time-dependent boundary file, with a message naming the file and line), and with
// ECheckCancelled when Options.NodeFile.Cancel is set before the node file pass ends.
TCheckResults RunBoundaryCheck(const std::string& InputFileName, const std::string& NodeFileName,
                               const TCheckOptions& Options);

}  // namespace zelvane
