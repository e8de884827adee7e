// Restart files as the model writes them at the end of a run, for tests that start a run from
// one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelvane::testing {

// The first record, then every array in the model's order and layout (four values to a record,
// reals in 21 characters with 13 decimals, integers in 21 characters): the pressures and
// concentrations after 'NONUNIFORM', seven node arrays, the source arrays, the specified
// pressures and concentrations with their state flags, and one label line. Node arrays hold
// distinct values, so that a reader that takes one array too many or too few reads wrong
// values; the source arrays and the labels hold what the model's memory held (32745,
// 684793024, -1805706016).
struct TModelRestartFile {
  double TSEC = 0.0;
  double DELTP = 0.0;
  double DELTU = 0.0;
  int32_t IT = 0;
  double TSTART = 0.0;
  int32_t NN = 0;
  int32_t NSOP = 0;
  int32_t NSOU = 0;
  std::vector<double> PBC;
  std::vector<int32_t> PressureStates;
  std::vector<double> UBC;
  std::vector<int32_t> ConcentrationStates;

  std::string Text() const;
};

}  // namespace zelvane::testing
