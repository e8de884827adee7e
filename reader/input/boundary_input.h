// What the library takes from an input file: the counts of Dataset 3 and the lists of
// specified pressures (Dataset 19) and specified concentrations or temperatures (Dataset 20).
#pragma once

#include <cstdint>
#include <vector>

namespace zelvane::reader {

struct TDatasetCounts {
  int32_t NN = 0;
  int32_t NE = 0;
  int32_t NPBC = 0;
  int32_t NUBC = 0;
  int32_t NSOP = 0;
  int32_t NSOU = 0;
  int32_t NOBS = 0;
};

// Node index from 0; negative (the node number as written) for a node whose values the
// user's own code sets during the run, with both values 0.
struct TPresEntry {
  int32_t NodeIndex = 0;
  double Pressure = 0.0;
  // The concentration or temperature of fluid flowing in there: carried, never compared.
  double SecondValue = 0.0;
};

struct TConcEntry {
  int32_t NodeIndex = 0;
  double Value = 0.0;
};

struct TBoundaryInput {
  TDatasetCounts Counts;
  std::vector<TPresEntry> Pressures;
  std::vector<TConcEntry> Concentrations;
};

}  // namespace zelvane::reader
