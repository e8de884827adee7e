// The checks that one command line asks for, run one after the other.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "boundary_reader_api.h"
#include "check_run.h"

namespace zelvane::cli {

enum TExitStatus : int {
  ExitCompleted = 0,
  ExitFailure = 1,
  ExitWrongArguments = 2,
  ExitReaderError = 3,
  // Checked, but the model's own run had ended on an error, or the node file was cut short
  // (only what it printed was compared), or the run's fluid mass balance does not close.
  ExitModelRunFailed = 4,
  // Checked, but not one value could be compared: no verdict on the run.
  ExitNothingCompared = 5,
};

// The status of a command over several runs: the gravest of them, where a run that could not
// be checked (3, then 1) is graver than one that compared nothing (5), and that graver than
// one whose model run failed or whose node file was cut short (4).
int GravestStatus(int A, int B);

struct TCheckCommand {
  // Input files, or file lists (names ending in ".fil"), each standing for the run it names.
  std::vector<std::string> Inputs;
  // With one input only; empty: the node file its file list names, else the input's name
  // with ".nod".
  std::string NodeFile;
  std::string FileList;  // with one input only; empty: the list found beside the input file
  // With one input only: the run's listing, where it has no file list to name it.
  std::string Listing;
  bool InputValuesOnly = false;
  // The largest |relative fluid mass-balance error| in percent a run may show without a
  // warning.
  double MassBalanceLimit = TCheckOptions{}.MassBalanceLimit;
  bool Json = false;
  // Each compared block's own extremes, and the Worst entries of each list with the largest
  // differences over the run (0: none).
  bool Steps = false;
  std::size_t Worst = 0;
  // With one input only: the HTML report to write after the check; empty for none.
  std::string Report;
  // Threads that read each node file; 0: one per idle core.
  unsigned Threads = 0;
  // Where a progress bar may be drawn (a terminal), or null for none.
  std::FILE* ProgressTerminal = nullptr;
  char DecimalSeparator = '.';
  const TBoundaryReaderApi* Reader = nullptr;  // null: the reader library
};

// Runs every check; later checks go on after a failed one. Results go to Out, errors to Err.
// Returns the highest exit status over all runs.
int RunCheckCommand(const TCheckCommand& Command, std::ostream& Out, std::ostream& Err);

}  // namespace zelvane::cli
