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

void StoreEntry(TDatasetWalk& Walk, TValueCursor& Cursor, TListKind Kind, int32_t Node,
                TBoundaryInput& Input) {
  // A negative number names a node whose values the user's own code sets during the run:
  // they are unknown here, and the entry takes no part in the comparison.
  if (Kind == TListKind::SpecifiedPressures) {
    TPresEntry entry{Node, 0.0, 0.0};
    if (Node > 0) {
      entry.NodeIndex = Node - 1;
      entry.Pressure = ListNodeValue(Walk, Cursor, "PBC", Node);
      entry.SecondValue = ListNodeValue(Walk, Cursor, "UBC", Node);
    }
    Input.Pressures.push_back(entry);
  } else if (Kind == TListKind::SpecifiedConcentrations) {
    TConcEntry entry{Node, 0.0};
    if (Node > 0) {
      entry.NodeIndex = Node - 1;
      entry.Value = ListNodeValue(Walk, Cursor, "UBC", Node);
    }
    Input.Concentrations.push_back(entry);
  }
}

void ReadList(TDatasetWalk& Walk, const TListDescription& List, TBoundaryInput& Input) {
  if (List.Count <= 0) return;
  Walk.Begin(List.Dataset);
  const int32_t nn = Input.Counts.NN;
  int64_t entries = 0;
  for (;;) {
    std::string_view record;
    if (!Walk.Source().TryNextRecord(record))
      Walk.Fail(codes::EndOfFile, ": the file ends after " + Counted(entries, "entry", "entries") +
                                      ", before the 0 record that ends the list");
    TValueCursor cursor(record);
    const int32_t node = ListNodeNumber(Walk, cursor, entries);
    if (node == 0) break;
    if (std::llabs(int64_t{node}) > nn)
      Walk.Fail(codes::NodeOutOfRange,
                ": node number " + std::to_string(node) + " is beyond NN = " + std::to_string(nn));
    // Entries beyond the count are only counted, for the message below.
    if (entries < List.Count) StoreEntry(Walk, cursor, List.Kind, node, Input);
    ++entries;
  }
  if (entries != List.Count)
    Walk.Fail(codes::CountMismatch, " has " + Counted(entries, "entry", "entries") +
                                        " before its 0 record; Dataset 3 says " +
                                        std::string(List.CountName) + " = " +
                                        std::to_string(List.Count));
}

}  // namespace

void ReadBoundaryLists(TDatasetWalk& Walk, TBoundaryInput& Input) {
  const TDatasetCounts& counts = Input.Counts;
  // Dataset 3 gives NPBC and NUBC before NSOP and NSOU; the lists come as 17, 18, 19, 20.
  ReadList(Walk, {"17", "NSOP", counts.NSOP, TListKind::Sources}, Input);
  ReadList(Walk, {"18", "NSOU", counts.NSOU, TListKind::Sources}, Input);
  ReadList(Walk, {"19", "NPBC", counts.NPBC, TListKind::SpecifiedPressures}, Input);
  ReadList(Walk, {"20", "NUBC", counts.NUBC, TListKind::SpecifiedConcentrations}, Input);
}

}  // namespace zelvane::reader
