// One whole check: input file and node file in, the results of both boundary lists out.
#pragma once

#include <cstddef>
#include <string>

#include "boundary_reader_api.h"
#include "check_types.h"
#include "node_file/pass/node_file_reader.h"
#include "path_rules.h"

namespace zelvane {

struct TCheckOptions {
  // The reader of input files; null for the reader of the library HalvoReader22.
  const TBoundaryReaderApi* Reader = nullptr;
  TPathStyle PathStyle = NativePathStyle();
  TNodeFileOptions NodeFile;
  // For a check given its input file and node file by name: the run's file list (full path);
  // empty: the list in the input file's folder that names the input file, if there is one. A
  // check given its run's files (run_files.h) follows theirs.
  std::string FileList;
  // Compare against the input file's values alone, ignoring any file list; whether the run is
  // steady, and the node file's table of solved steps, still count. Read where the run's files
  // are worked out.
  bool InputValuesOnly = false;
  // Keep each compared block's own extremes (TCheckResults::Steps) and each boundary entry's
  // largest difference (TListResult::Entries).
  bool PerStep = false;
  bool PerEntry = false;
  // With PerEntry, keep each entry's values over the run too (TEntryWorst::Series), thinned
  // evenly so that all entries together keep about this many points at most; 0: none.
  std::size_t SeriesBudget = 0;
  // The largest |relative fluid mass-balance error| in percent, over the listing's printed
  // steps, that still counts as a balanced solution.
  double MassBalanceLimit = 1.0;
};

// Reads the input file's boundary lists through the reader by the input file's path, reads what
// the run's other files say about the values in force at each step, and compares each complete
// block of the node file as the one pass over it hands the block on. The working directory is neither changed nor needed beyond the
// paths given, and a check shares nothing with another: checks may run on several threads at
// once. Fails with EReaderError when the reader gives a non-zero error code (initialize's
// codes), ECheckFailure otherwise (also for a broken file list, initial-conditions or
// time-dependent boundary file, with a message naming the file and line, and for a listing
// whose echo of the input is not the input file: the input file changed after the run), and with
// ECheckCancelled when Options.NodeFile.Cancel is set before the node file pass ends.
TCheckResults RunBoundaryCheck(const std::string& InputFileName, const std::string& NodeFileName,
                               const TCheckOptions& Options);

struct TRunFiles;
// The same for the run's files as ResolveRunFiles gave them (with Options as given to it): the
// check reads neither the file list nor the input file's datasets again, and follows the list
// they name (or none).
TCheckResults RunBoundaryCheck(const TRunFiles& Files, const TCheckOptions& Options);

}  // namespace zelvane
