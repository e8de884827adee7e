/*
 * Picks the nodes the map shows, the boundary nodes merged with an even sample of the model, then
 * reads their places from the node file; the results must already stand in the run.
 */
#include "report_run.h"

#include <algorithm>

namespace zelvane::report {

int64_t BackgroundEvery(const TCheckResults& Results) {
  // The fullest block read holds every node of the model once.
  const int64_t count = Results.NodeFile.FullestBlock;
  // Rounds up: 12001 nodes give 17000 / 5000 = 3, so 4001 are sampled; a count of 0 gives 1.
  return std::max<int64_t>(1, (count + BackgroundNodes - 1) / BackgroundNodes);
}

std::vector<int32_t> NodesToPlace(const TCheckResults& Results) {
  std::vector<int32_t> nodes;
  for (const TListResult& list : Results.Lists)
    for (const TEntryWorst& entry : list.Entries)
      if (!entry.SetByUserCode && entry.Node > 0) nodes.push_back(entry.Node - 1);
  const int64_t count = Results.NodeFile.FullestBlock;
  const int64_t every = BackgroundEvery(Results);
  for (int64_t node = 0; node < count; node += every) nodes.push_back(static_cast<int32_t>(node));
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

void ReadPlaces(TReportRun& Run) {
  Run.PlacedNodes = NodesToPlace(Run.Results);
  Run.Places = ReadNodePlaces(Run.NodeFile, Run.PlacedNodes, Run.DecimalSeparator);
}

}  // namespace zelvane::report
