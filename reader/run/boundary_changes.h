// A time-dependent boundary file (*.bcs): the schedule it follows, then one block of changed
// boundary conditions for each step of that schedule.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::reader {

class TRecordSource;

// A node number as written: positive sets new values, negative -n makes node n inactive from
// this step on (its values are then not read and stay 0).
struct TPressureChange {
  int32_t Node = 0;
  double PBC = 0.0;
  double UBC = 0.0;  // concentration or temperature of inflowing fluid: carried only
};
struct TConcentrationChange {
  int32_t Node = 0;
  double UBC = 0.0;
};

struct TBoundaryBlock {
  int32_t Step = 0;
  std::string Label;  // BCSID
  // In the order written; a later entry for the same node wins.
  std::vector<TPressureChange> Pressures;
  std::vector<TConcentrationChange> Concentrations;
};

struct TBoundaryFileRules {
  int32_t NN = 0;
  // Indexed by node number (1 .. NN; entry 0 unused): whether Dataset 19, or Dataset 20, of
  // the input file has an entry for that node (positive or negative).
  std::vector<bool> InPressureList;
  std::vector<bool> InConcentrationList;
};

// The ascending steps of the schedule named, or an empty optional when no schedule has that
// name (TRunTiming::StepsOf).
using TScheduleSteps = std::function<std::optional<std::vector<int32_t>>(std::string_view Name)>;

// Reads the file at Path: the schedule's name (first record), then one block for each step
// that StepsOf gives for it, in order; blocks beyond the last are not read. Every block is
// checked: counts not negative and equal to the entries before each 0 record, node numbers
// (|n| from 1 to NN, in the matching list of the input file), no concentration entries in a
// block for step 0, and enough blocks. The names of its @INSERT lines are taken relative to
// InsertFolder, the input file's folder (empty: as they stand). Throws EInputError "<file>,
// line <n>: <what is wrong>", or "<file>: the file cannot be opened (<reason>)".
std::vector<TBoundaryBlock> ReadBoundaryFile(const std::string& Path,
                                             const std::string& InsertFolder,
                                             const TScheduleSteps& StepsOf,
                                             const TBoundaryFileRules& Rules);
// The same from a file opened already.
std::vector<TBoundaryBlock> ReadBoundaryFile(TRecordSource& Opened, const TScheduleSteps& StepsOf,
                                             const TBoundaryFileRules& Rules);

}  // namespace zelvane::reader
