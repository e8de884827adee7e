// The initial-conditions file of a run: its starting time, and for a restart (WARM) the state
// of the boundary conditions with which the earlier run ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/boundary_input.h"

namespace zelvane::reader {

class TRecordSource;

// TICS: the first value of the file's first record. The names of its @INSERT lines are taken
// relative to InsertFolder, the input file's folder (empty: as they stand). Throws EInputError
// ("<file>, line <n>: ...", or "<file>: the file cannot be opened (<reason>)").
double ReadStartingTime(const std::string& Path, const std::string& InsertFolder);
// The same from a file opened already.
double ReadStartingTime(TRecordSource& Opened);

// What a restart file says about the run it starts.
struct TRestartState {
  double TSEC = 0.0;
  double DELTP = 0.0;
  double DELTU = 0.0;
  int32_t IT = 0;  // the step the run restarts from
  double TSTART = 0.0;
  // Specified pressures and concentrations/temperatures in the order of the input file's lists
  // (NPBC and NUBC entries), with their state flags: 2 inactive, 0 or 1 active, -1 set by the
  // user's own code.
  std::vector<double> PBC;
  std::vector<int32_t> PressureStates;
  std::vector<double> UBC;
  std::vector<int32_t> ConcentrationStates;
};

// Reads a restart file written for an input file with Counts (NN, NPBC, NUBC, NSOP, NSOU).
// @INSERT names and errors as ReadStartingTime has them.
TRestartState ReadRestartFile(const std::string& Path, const std::string& InsertFolder,
                              const TDatasetCounts& Counts);
// The same from a file opened already.
TRestartState ReadRestartFile(TRecordSource& Opened, const TDatasetCounts& Counts);

}  // namespace zelvane::reader
