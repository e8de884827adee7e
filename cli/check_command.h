// The checks that one command line asks for, run one after the other.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "boundary_reader_api.h"

namespace zelvane::cli {

enum TExitStatus : int {
  ExitCompleted = 0,
  ExitFailure = 1,
  ExitWrongArguments = 2,
  ExitReaderError = 3,
};

struct TCheckCommand {
  std::vector<std::string> Inputs;
  std::string NodeFile;  // with one input only; empty: the input's name with ".nod"
  bool Json = false;
  // Where a progress bar may be drawn (a terminal), or null for none.
  std::FILE* ProgressTerminal = nullptr;
  char DecimalSeparator = '.';
  const TBoundaryReaderApi* Reader = nullptr;  // null: the reader library
};

// Runs every check; later checks go on after a failed one. Results go to Out, errors to Err.
// Returns the highest exit status over all runs.
int RunCheckCommand(const TCheckCommand& Command, std::ostream& Out, std::ostream& Err);

}  // namespace zelvane::cli
