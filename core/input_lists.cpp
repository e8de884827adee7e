/*
 * Reads an input file through the supplied reader and turns its boundary entries into the lists
 * the comparison works on. A reader error is raised with the reader's own account, extended when
 * the file looks like another kind of run file. The counts are checked before any list is built,
 * because the list sizes are taken from them and not from the number of entries read.
 */
#include "input_lists.h"

#include <optional>
#include <string_view>

#include "check_errors.h"
#include "memory_limit.h"
#include "run/run_file_kind.h"

namespace zelvane {
namespace {

// The reader's account speaks of datasets; a file of the run chosen by mistake is better named
// for what it is.
std::string FailureDetail(const std::string& InputFileName, const std::string& Account,
                          TPathStyle PathStyle) {
  std::string detail = Account;
  if (const std::optional<std::string> kind = reader::RunFileKindOf(InputFileName)) {
    // The line break only separates two messages, so an empty account does not leave a blank first
    // line.
    if (!detail.empty()) detail += '\n';
    detail.append(BareNameOf(InputFileName, PathStyle))
        .append(" looks like ")
        .append(*kind)
        .append(", not an input file.");
  }
  return detail;
}

std::vector<TSpecPresNode> PresNodesOf(const std::vector<reader::TPresEntry>& Entries,
                                       int32_t Count) {
  // Count is known to be 0 or more here; a negative one would turn into a huge unsigned size.
  EnsureMemoryFor(static_cast<uint64_t>(Count) * sizeof(TSpecPresNode));
  // Places the reader gave no entry for keep index -1, and entries beyond Count are dropped: a
  // count of 5 with 3 entries read ends in two such places.
  std::vector<TSpecPresNode> nodes(static_cast<std::size_t>(Count), TSpecPresNode{-1, 0.0, 0.0});
  for (std::size_t i = 0; i < nodes.size() && i < Entries.size(); ++i)
    nodes[i] = {Entries[i].NodeIndex, Entries[i].Pressure, Entries[i].SecondValue};
  return nodes;
}

std::vector<TSpecConcNode> ConcNodesOf(const std::vector<reader::TConcEntry>& Entries,
                                       int32_t Count) {
  EnsureMemoryFor(static_cast<uint64_t>(Count) * sizeof(TSpecConcNode));
  std::vector<TSpecConcNode> nodes(static_cast<std::size_t>(Count), TSpecConcNode{-1, 0.0});
  for (std::size_t i = 0; i < nodes.size() && i < Entries.size(); ++i)
    nodes[i] = {Entries[i].NodeIndex, Entries[i].Value};
  return nodes;
}

}  // namespace

TInputLists ReadInputLists(const std::string& InputFileName, const TBoundaryReaderApi& Reader,
                           TPathStyle PathStyle) {
  const reader::TInputReading reading = Reader.ReadInputFile(InputFileName);
  if (reading.ErrorCode != 0)
    throw EReaderError(reading.ErrorCode,
                       FailureDetail(InputFileName, reading.Account, PathStyle));
  const reader::TDatasetCounts& counts = reading.Input.Counts;
  // Must stay ahead of the list building below, whose size conversions rely on it.
  if (counts.NN < 0 || counts.NPBC < 0 || counts.NUBC < 0)
    throw ECheckFailure(std::string(messages::RangeCheckError));

  TInputLists lists;
  lists.NodeCount = counts.NN;
  lists.Pressures = PresNodesOf(reading.Input.Pressures, counts.NPBC);
  lists.Concentrations = ConcNodesOf(reading.Input.Concentrations, counts.NUBC);
  return lists;
}

}  // namespace zelvane
