/*
 * Reads a time-dependent boundary file into one TBoundaryBlock for each step of the schedule it
 * names. ReadBoundaryFile first asks TBoundaryFileWalk for the schedule's steps and then for one
 * block a step, in order, since the blocks can be matched to steps only by position. A block is a
 * header with four counts, followed by a list for each count that is not 0. Entries are checked
 * against TBoundaryFileRules as they are read, and the first error ends the reading with an
 * exception.
 */
#include "run/boundary_changes.h"

#include <cstdlib>

#include "input/dataset_walk.h"
#include "input/node_records.h"
#include "text/input_error.h"
#include "text/record_source.h"

namespace zelvane::reader {

namespace {

// Decides which input list a node must be in and where its entry is stored. Sources have no such
// list and are not stored, only checked and counted.
enum class TChangeKind { Sources, Pressures, Concentrations };

struct TChangeList {
  std::string_view Dataset;
  std::string_view CountName;
  TChangeKind Kind;
};

// Holds the reading position and the texts that messages need. ScheduleSteps must be called once
// before the first Block, because it takes the first record and sets the schedule name that Block
// quotes. The source and the rules are the caller's and must outlive the walk.
class TBoundaryFileWalk {
 public:
  TBoundaryFileWalk(TRecordSource& Source, const TBoundaryFileRules& Rules)
      : Walk_(Source), Rules_(Rules) {
    Source.SetDatasetPrefix("BCS Dataset ");
  }

  // The first record: the schedule whose steps the blocks follow.
  std::vector<int32_t> ScheduleSteps(const TScheduleSteps& StepsOf) {
    Walk_.Begin("1");
    TValueCursor cursor(RecordBefore("its first record, which names the schedule it follows"));
    const TValue name = Walk_.Value(cursor, "the schedule name");
    ScheduleName_ = Unquote(name);
    // An empty optional means an unknown name and fails; an empty vector is a known schedule
    // without steps and leads to no blocks.
    std::optional<std::vector<int32_t>> steps = StepsOf(ScheduleName_);
    if (!steps)
      Walk_.Fail(codes::BadKeyword, ": no schedule is named " + Describe(name) +
                                        " (Dataset 6 of the input file names the schedules; "
                                        "names are case-sensitive)");
    return std::move(*steps);
  }

  // Number counts from 1 and, like BlocksNeeded, serves only the message for a file with too few
  // blocks.
  TBoundaryBlock Block(int32_t Step, std::size_t Number, std::size_t BlocksNeeded) {
    TBoundaryBlock block;
    block.Step = Step;
    Begin("2", Step);
    TValueCursor header(RecordBefore("this block (block " + std::to_string(Number) + " of the " +
                                     std::to_string(BlocksNeeded) + " that schedule '" +
                                     ScheduleName_ + "' needs)"));
    block.Label = Unquote(Walk_.Value(header, "BCSID"));
    // All four counts stand on the header, so they are read before any list moves the source on.
    const int32_t sourceCount = Count(header, "NSOP1");
    const int32_t soluteSourceCount = Count(header, "NSOU1");
    const int32_t pressureCount = Count(header, "NPBC1");
    const int32_t concentrationCount = Count(header, "NUBC1");
    // Step 0's concentrations are the initial conditions themselves, which a block cannot
    // change.
    if (Step == 0 && concentrationCount > 0)
      Walk_.Fail(codes::BadValue, ": NUBC1 = " + std::to_string(concentrationCount) +
                                      ", but a block for time step 0 may not change specified "
                                      "concentrations or temperatures (NUBC1 must be 0)");

    // The lists follow in this fixed order. Both source lists have the same kind and differ only
    // in the dataset and count that messages name.
    ReadList({"3", "NSOP1", TChangeKind::Sources}, Step, sourceCount, block);
    ReadList({"4", "NSOU1", TChangeKind::Sources}, Step, soluteSourceCount, block);
    ReadList({"5", "NPBC1", TChangeKind::Pressures}, Step, pressureCount, block);
    ReadList({"6", "NUBC1", TChangeKind::Concentrations}, Step, concentrationCount, block);
    return block;
  }

 private:
  // From here on, errors name the dataset and the step whose block it is in.
  void Begin(std::string_view Dataset, int32_t Step) {
    Dataset_ = std::string(Dataset) + ", the block for time step " + std::to_string(Step);
    // Must come after the assignment above, and Dataset_ must not change until the next Begin, or
    // messages would use a stale view.
    Walk_.Begin(Dataset_);
  }

  std::string_view RecordBefore(std::string_view What) {
    std::string_view record;
    if (!Walk_.Source().TryNextRecord(record))
      Walk_.Fail(codes::EndOfFile, ": the file ends before " + std::string(What));
    return record;
  }

  int32_t Count(TValueCursor& Cursor, std::string_view Name) {
    const int32_t count = Walk_.Integer(Cursor, Name);
    if (count < 0)
      Walk_.Fail(codes::BadValue,
                 ": " + std::string(Name) + " = " + std::to_string(count) + " is negative");
    return count;
  }

  // A node beyond the end of List counts as not listed, so vectors shorter than NN + 1 are not
  // read out of range. Node must not be negative; callers pass the absolute value.
  static bool Listed(const std::vector<bool>& List, int64_t Node) {
    return Node < static_cast<int64_t>(List.size()) && List[static_cast<std::size_t>(Node)];
  }

  void CheckListed(const TChangeList& List, int32_t Node) {
    // Widened before the sign is dropped, because the smallest int32_t has no positive counterpart
    // in 32 bits.
    const int64_t absolute = std::llabs(int64_t{Node});
    if (List.Kind == TChangeKind::Pressures && !Listed(Rules_.InPressureList, absolute))
      Walk_.Fail(codes::BadValue, ": node " + std::to_string(absolute) +
                                      " is not in the input file's specified-pressure list "
                                      "(Dataset 19)");
    if (List.Kind == TChangeKind::Concentrations && !Listed(Rules_.InConcentrationList, absolute))
      Walk_.Fail(codes::BadValue, ": node " + std::to_string(absolute) +
                                      " is not in the input file's specified-concentration list "
                                      "(Dataset 20)");
  }

  // A negative number makes the node inactive: its record holds nothing more to read.
  void StoreEntry(TValueCursor& Cursor, TChangeKind Kind, int32_t Node, TBoundaryBlock& Block) {
    if (Kind == TChangeKind::Pressures) {
      // The number keeps its sign, which is how the user of the block tells new values from a node
      // made inactive.
      TPressureChange change{Node, 0.0, 0.0};
      if (Node > 0) {
        change.PBC = ListNodeValue(Walk_, Cursor, "PBC", Node);
        change.UBC = ListNodeValue(Walk_, Cursor, "UBC", Node);
      }
      Block.Pressures.push_back(change);
    } else if (Kind == TChangeKind::Concentrations) {
      TConcentrationChange change{Node, 0.0};
      if (Node > 0) change.UBC = ListNodeValue(Walk_, Cursor, "UBC", Node);
      Block.Concentrations.push_back(change);
    }
  }

  void ReadList(const TChangeList& List, int32_t Step, int32_t Count, TBoundaryBlock& Block) {
    // A count of 0 means that the list is absent altogether, its 0 record included; reading on
    // would take the next list or block.
    if (Count == 0) return;
    Begin(List.Dataset, Step);
    int64_t entries = 0;
    for (;;) {
      std::string_view record;
      if (!Walk_.Source().TryNextRecord(record))
        Walk_.Fail(codes::EndOfFile, ": the file ends after " +
                                         Counted(entries, "entry", "entries") +
                                         ", before the 0 record that ends the list");
      TValueCursor cursor(record);
      const int32_t node = ListNodeNumber(Walk_, cursor, entries);
      if (node == 0) break;
      // The sign is ignored for the range: with NN = 100, both 101 and -101 fail. 0 has already
      // ended the loop.
      if (std::llabs(int64_t{node}) > Rules_.NN)
        Walk_.Fail(codes::NodeOutOfRange, ": node number " + std::to_string(node) +
                                              " is beyond NN = " + std::to_string(Rules_.NN));
      CheckListed(List, node);
      // Entries beyond the count are only counted, for the message below.
      if (entries < Count) StoreEntry(cursor, List.Kind, node, Block);
      ++entries;
    }
    if (entries != Count)
      Walk_.Fail(codes::CountMismatch, " has " + Counted(entries, "entry", "entries") +
                                           " before its 0 record; the block's header says " +
                                           std::string(List.CountName) + " = " +
                                           std::to_string(Count));
  }

  TDatasetWalk Walk_;
  const TBoundaryFileRules& Rules_;
  std::string ScheduleName_;
  // What errors name: the source keeps only a view of it.
  std::string Dataset_;
};

}  // namespace

std::vector<TBoundaryBlock> ReadBoundaryFile(const std::string& Path,
                                             const std::string& InsertFolder,
                                             const TScheduleSteps& StepsOf,
                                             const TBoundaryFileRules& Rules) {
  TRecordSource source;
  source.Open(Path, InsertFolder);
  return ReadBoundaryFile(source, StepsOf, Rules);
}

std::vector<TBoundaryBlock> ReadBoundaryFile(TRecordSource& Opened, const TScheduleSteps& StepsOf,
                                             const TBoundaryFileRules& Rules) {
  TBoundaryFileWalk walk(Opened, Rules);
  // Taken before any block, since it consumes the file's first record.
  const std::vector<int32_t> steps = walk.ScheduleSteps(StepsOf);
  std::vector<TBoundaryBlock> blocks;
  blocks.reserve(steps.size());
  // The file holds no step numbers: the k-th block belongs to the schedule's k-th step, and
  // whatever follows the last one needed is never read.
  for (std::size_t k = 0; k < steps.size(); ++k)
    blocks.push_back(walk.Block(steps[k], k + 1, steps.size()));
  return blocks;
}

}  // namespace zelvane::reader
