// The figures behind the report's charts, taken from one run's results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check_types.h"
#include "node_file/node_places.h"

namespace zelvane::report {

// Matching digits as a chart's number: the count the table shows, and EqualDigits where the
// calculated value equals the specified one (a difference of 0, which the table leaves blank).
inline constexpr int EqualDigits = 16;
int DigitsOf(double RelativeDifference);

// The worst and the best matching digits of one printed step, for each list the step compared.
struct TStepDigits {
  int32_t TimeStep = 0;
  double X = 0.0;  // the model time, or the step number when no header prints a time
  std::optional<int> WorstPressure, BestPressure, WorstConcentration, BestConcentration;
};
struct TStepChart {
  bool ByTime = true;  // X is the model time; false: the time step
  std::vector<TStepDigits> Steps;
};
TStepChart StepChartOf(const TCheckResults& Results);

// One boundary entry's worst matching digits over the run; none when it was never compared.
struct TEntryDigits {
  int32_t Node = 0;
  std::optional<int> Worst;
};
struct TNodeChart {
  std::vector<TEntryDigits> Pressure;
  std::vector<TEntryDigits> Concentration;
};
TNodeChart NodeChartOf(const TCheckResults& Results);

// The boundary nodes at their places, each once, with the worst digits of its entries in
// either list (none when no entry of it was compared). Empty when the node file gives no
// places.
struct TPlacedNode {
  int32_t Node = 0;
  TNodePlace Place;
  std::optional<int> Worst;
};
struct TMapChart {
  char UpLabel = 'Y';
  std::vector<TPlacedNode> Nodes;
};
// The node indices whose places the map needs, for ReadNodePlaces.
std::vector<int32_t> BoundaryNodeIndices(const TCheckResults& Results);
TMapChart MapChartOf(const TCheckResults& Results, const std::optional<TNodePlaces>& Places);

}  // namespace zelvane::report
