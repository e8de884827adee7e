#include "input/boundary_lists.h"

#include <cstdlib>
#include <string>

#include "input/node_records.h"
#include "text/input_error.h"

namespace zelvane::reader {

namespace {

enum class TListKind { Sources, SpecifiedPressures, SpecifiedConcentrations };

struct TListDescription {
  std::string_view Dataset;
  std::string_view CountName;
  int32_t Count;
  TListKind Kind;
};

void StoreEntry(TDatasetWalk& walk, TValueCursor& cursor, TListKind kind, int32_t node,
                TBoundaryInput& input) {
  // A negative number names a node whose values the user's own code sets during the run:
  // they are unknown here, and the entry takes no part in the comparison.
  if (kind == TListKind::SpecifiedPressures) {
    TPresEntry entry{node, 0.0, 0.0};
    if (node > 0) {
      entry.NodeIndex = node - 1;
      entry.Pressure = ListNodeValue(walk, cursor, "PBC", node);
      entry.SecondValue = ListNodeValue(walk, cursor, "UBC", node);
    }
    input.Pressures.push_back(entry);
  } else if (kind == TListKind::SpecifiedConcentrations) {
    TConcEntry entry{node, 0.0};
    if (node > 0) {
      entry.NodeIndex = node - 1;
      entry.Value = ListNodeValue(walk, cursor, "UBC", node);
    }
    input.Concentrations.push_back(entry);
  }
}

void ReadList(TDatasetWalk& walk, const TListDescription& list, TBoundaryInput& input) {
  if (list.Count <= 0) return;
  walk.Begin(list.Dataset);
  const int32_t nn = input.Counts.NN;
  int64_t entries = 0;
  for (;;) {
    std::string_view record;
    if (!walk.Source().TryNextRecord(record))
      walk.Fail(codes::EndOfFile, ": the file ends after " + Counted(entries, "entry", "entries") +
                                      ", before the 0 record that ends the list");
    TValueCursor cursor(record);
    const int32_t node = ListNodeNumber(walk, cursor, entries);
    if (node == 0) break;
    if (std::llabs(int64_t{node}) > nn)
      walk.Fail(codes::NodeOutOfRange,
                ": node number " + std::to_string(node) + " is beyond NN = " + std::to_string(nn));
    // Entries beyond the count are only counted, for the message below.
    if (entries < list.Count) StoreEntry(walk, cursor, list.Kind, node, input);
    ++entries;
  }
  if (entries != list.Count)
    walk.Fail(codes::CountMismatch, " has " + Counted(entries, "entry", "entries") +
                                        " before its 0 record; Dataset 3 says " +
                                        std::string(list.CountName) + " = " +
                                        std::to_string(list.Count));
}

}  // namespace

void ReadBoundaryLists(TDatasetWalk& walk, TBoundaryInput& input) {
  const TDatasetCounts& counts = input.Counts;
  // Dataset 3 gives NPBC and NUBC before NSOP and NSOU; the lists come as 17, 18, 19, 20.
  ReadList(walk, {"17", "NSOP", counts.NSOP, TListKind::Sources}, input);
  ReadList(walk, {"18", "NSOU", counts.NSOU, TListKind::Sources}, input);
  ReadList(walk, {"19", "NPBC", counts.NPBC, TListKind::SpecifiedPressures}, input);
  ReadList(walk, {"20", "NUBC", counts.NUBC, TListKind::SpecifiedConcentrations}, input);
}

}  // namespace zelvane::reader
