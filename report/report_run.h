// What one report shows: a run's files, its results and where its nodes lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check_types.h"
#include "node_file/node_places.h"

namespace zelvane::report {

// The points of all entries' values over the run a check for a report keeps at most
// (TCheckOptions::SeriesBudget).
inline constexpr std::size_t SeriesBudget = 256 * 1024;

struct TReportRun {
  std::string InputFile;
  std::string NodeFile;
  // The run's results, with each block's own extremes and each entry's largest difference
  // and values over the run.
  TCheckResults Results;
  // The nodes whose places the map shows (indices from 0), and their places; none when the
  // node file gives no coordinates.
  std::vector<int32_t> PlacedNodes;
  std::optional<TNodePlaces> Places;
  char DecimalSeparator = '.';
};

// The nodes the map needs: every boundary node, and for the model's outline an even sample
// of at most BackgroundNodes of all its nodes. Sorted, each once.
inline constexpr std::size_t BackgroundNodes = 5000;
std::vector<int32_t> NodesToPlace(const TCheckResults& Results);
// Every how many nodes the background shows one.
int64_t BackgroundEvery(const TCheckResults& Results);

// Sets Run.PlacedNodes and Run.Places from the run's node file.
void ReadPlaces(TReportRun& Run);

}  // namespace zelvane::report
