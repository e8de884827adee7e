// Values shared by the parts of one boundary check.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "node_file/node_file_block.h"

namespace zelvane {

// A specified-pressure boundary node. A negative NodeIndex takes no part in the comparison.
struct TSpecPresNode {
  int32_t NodeIndex = 0;
  double Pressure = 0.0;     // compared
  double SecondValue = 0.0;  // handed out with it by the reader library, never compared
};

// A specified-concentration/temperature boundary node.
struct TSpecConcNode {
  int32_t NodeIndex = 0;
  double Concentration = 0.0;
};

// What the reader library hands out of an input file: the model's node count and the two
// boundary lists as the run begins.
struct TInputLists {
  int32_t NodeCount = 0;
  std::vector<TSpecPresNode> Pressures;
  std::vector<TSpecConcNode> Concentrations;
};

struct TBoundaryExtreme {
  double RelativeDifference = 0.0;  // never negative
  int32_t NodeIndex = 0;
  double Specified = 0.0;
  double Calculated = 0.0;
  // The number of the printed time step in whose block the extreme was found.
  int32_t TimeStep = 0;
  // |S - C|, of the difference the relative one is formed from.
  double AbsoluteDifference = 0.0;
  // For a pressure of a run with gravity: the absolute difference in metres of water,
  // |S - C| / (RHOW0 |g|). Set once the node file has been read.
  std::optional<double> HeadDifference{};
};

// Which boundary list: the specified pressures (Dataset 19) or the specified
// concentrations/temperatures (Dataset 20). Everything a check finds, it finds once per list.
enum class TBoundaryList { Pressure, Concentration };
inline constexpr std::array<TBoundaryList, 2> BoundaryLists{TBoundaryList::Pressure,
                                                             TBoundaryList::Concentration};

// One value for each list, indexed by the list, in list order when iterated.
template <typename T>
struct TPerList {
  std::array<T, 2> Items{};
  T& operator[](TBoundaryList List) { return Items[static_cast<std::size_t>(List)]; }
  const T& operator[](TBoundaryList List) const { return Items[static_cast<std::size_t>(List)]; }
  auto begin() { return Items.begin(); }
  auto end() { return Items.end(); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }
};

// The extremes of one compared block alone.
struct TStepExtremes {
  int32_t TimeStep = 0;
  // The model time the block's header prints, where it prints one.
  std::optional<double> Time;
  // The step's time as the model computed it from the run's files (exact where the header's
  // four digits are not), where a file list was followed.
  std::optional<double> ComputedTime;
  // Each list's largest and smallest relative difference within the block; empty for a list
  // of which the block compared nothing.
  TPerList<std::optional<TBoundaryExtreme>> Max;
  TPerList<std::optional<TBoundaryExtreme>> Min;
};

// One entry's values at one compared block, and their differences.
struct TEntryPoint {
  int32_t TimeStep = 0;
  double Specified = 0.0;
  double Calculated = 0.0;
  double RelativeDifference = 0.0;
  double AbsoluteDifference = 0.0;
};

// An entry's values over the run, every Every-th compared block from its first: when the
// points reach the run's limit, every other one is dropped and Every doubles, so that a long
// run keeps an even spread of a bounded number of points.
struct TEntrySeries {
  std::vector<TEntryPoint> Points;
  int32_t Every = 1;
  int32_t Seen = 0;  // compared blocks so far
};

// The largest difference one entry of a boundary list had over the run, and where.
struct TEntryWorst {
  // The node number (from 1) the entry names as the run begins; for an entry set by the
  // user's own code, the node of its negative number.
  int32_t Node = 0;
  bool Compared = false;  // never: inactive throughout, or set by the user's own code
  TBoundaryExtreme Worst;
  bool SetByUserCode = false;
  // Kept when the run was asked for series (TCheckOptions::SeriesBudget).
  TEntrySeries Series;
};

// What a check tells beyond its numbers, in the order it is told.
enum class TNoteKind {
  FileList,           // the file list whose values in force were followed
  BoundaryFile,       // a time-dependent boundary file it named
  FilesNotFollowed,   // time-dependent files or a file list that the comparison left aside
  NotCheckable,       // entries set by the user's own code
  ListNotCompared,    // a list of which no value was compared, while the other list was
  NothingCompared,    // no value of either list was compared, and why
  ZeroSpecifiedValue, // a list's largest relative difference is that of a specified value of 0
  Advice,             // what to do with GNUP or GNUU
  NodeFileCutShort,   // the node file ends before the model finished writing it
  ModelRunFailed,     // the model stopped its run on an error
  TitleDiffers,       // the node file's title is not the input file's
  ModelVersion,       // the executable that made the run, as its listing and summary name it
  RecordNotRead,      // the run's listing or summary is not there, or cannot be read
  RecordCutShort,     // the run's listing or summary ends before the run did
  FactorsIgnored,     // the executable ignores GNUP and GNUU: no advice on them
  MassBalance,        // the largest relative mass-balance errors the listing prints
  // The fluid mass balance does not close: the solution the values belong to is no solution.
  MassBalanceNotClosed,
};

struct TCheckNote {
  TNoteKind Kind;
  std::string Text;
};

// How closely a list held its specified values other than 0, where a relative difference
// means something: the figures behind the advice on GNUP and GNUU.
struct THeldValues {
  // The largest relative difference of an entry whose specified value is not 0; empty when no
  // such entry was compared.
  std::optional<TBoundaryExtreme> Worst;
  // The smallest and largest magnitude of those specified values.
  double SmallestSpecified = 0.0;
  double LargestSpecified = 0.0;
  // The largest relative difference of those entries at the list's first compared block, at
  // later blocks whose values a time-dependent file changed at the step they were solved, and
  // at the other blocks; negative where no such entry was compared.
  int32_t FirstStep = 0;  // the time step of that first block
  double AtFirstStep = -1.0;
  double AtChangedSteps = -1.0;
  double AtOtherSteps = -1.0;
  // The same among the smallest specified values (magnitudes below SmallBelow, which the run
  // sets before the pass from every value the list can hold) and among the others.
  double SmallBelow = 0.0;
  double AtSmallestValues = -1.0;
  double AtOtherValues = -1.0;
};

enum class TAdviceAction { Raise, Keep, Check, None };

// What one list's factor (GNUP for pressure, GNUU for concentration/temperature) should be,
// by how closely the run held the list's specified values other than 0.
struct TFactorAdvice {
  TAdviceAction Action = TAdviceAction::None;
  std::string_view Factor;  // "GNUP" or "GNUU"
  double Current = 0.0;
  // The factor to try: for Raise, at least what holds the worst entry to about seven digits;
  // for Check, a tenth of the current one. Empty for Keep and None.
  std::optional<double> Suggested;
  // The worst entry was not held at all: the suggestion is a lower bound.
  bool LowerBound = false;
  // The matching digits of the worst entry; empty where its relative difference is 0.
  std::optional<int32_t> WorstDigits;
  std::string Text;
};

// A step at which a time-dependent file changed a value in force of a list's compared
// entries, with its time where the run's files give it.
struct TValueChange {
  int32_t Step = 0;
  std::optional<double> Time;
};

// Everything a check found of one list.
struct TListResult {
  // Whether any entry of the list was compared; when not, its extremes are the start values,
  // which look like a perfect match of node 1.
  bool Compared = false;
  // The largest and smallest relative differences, and the largest absolute difference (of
  // equal ones the earlier).
  TBoundaryExtreme Max;
  TBoundaryExtreme Min;
  TBoundaryExtreme MaxAbs;
  THeldValues Held;
  // Empty where the input file does not give the list's factor (or its solver, where that
  // decides).
  std::optional<TFactorAdvice> Advice;
  // Entries whose values the user's own code sets during the run: never compared.
  int32_t NotCheckable = 0;
  // The steps at which a time-dependent file changed a value in force of the list's compared
  // entries, each once in rising order.
  std::vector<TValueChange> Changes;
  // For each entry of the list, in list order, its largest difference over the run, when the
  // run was asked for them.
  std::vector<TEntryWorst> Entries;
};

// The executable that made a run, as its listing and summary name it. It decides how the
// specified values were held: through GNUP and GNUU (2.2), or by substitution (3.0, 4.0).
enum class TModelVersion { Unknown, Version22, Version30, Version40 };

// A budget's largest |relative mass-balance error| over the listing's printed steps, signed as
// printed, and the first step that shows it.
struct TBalanceWorst {
  double RelativeErrorPercent = 0.0;
  int32_t TimeStep = 0;
};

// How well the run's mass balances close, by its listing; a budget is empty where no printed
// step gives its relative error.
struct TMassBalance {
  std::optional<TBalanceWorst> Fluid;
  std::optional<TBalanceWorst> SoluteEnergy;
};

struct TCheckResults {
  TPerList<TListResult> Lists;

  // The run's file list (empty when none was used) and the time-dependent boundary files it
  // named, whose values the comparison followed.
  std::string FileList;
  std::vector<std::string> BoundaryFiles;
  // The model stopped its run on an error: only the steps it printed were compared.
  bool ModelRunFailed = false;
  // The number of the last time step header in the node file, if any.
  std::optional<int32_t> LastPrintedStep;
  // The node file ends before the model finished writing it (its table lists later steps,
  // its last block is incomplete or its last line cut), with no error box of the model: only
  // its complete blocks were compared.
  bool NodeFileCutShort = false;
  // No value of either list was compared although at least one entry could have been.
  bool NothingCompared = false;
  TNodeFileAccount NodeFile;
  // Everything the check tells beyond the numbers, in order.
  std::vector<TCheckNote> Notes;
  // Each compared block's own extremes in file order, when the run was asked for them.
  std::vector<TStepExtremes> Steps;

  // The executable that made the run, as its listing and summary name it; Unknown without
  // them.
  TModelVersion ModelVersion = TModelVersion::Unknown;
  // The largest relative mass-balance errors over the listing's printed steps; empty when the
  // run has no listing to read.
  std::optional<TMassBalance> MassBalance;
  // The fluid error is above the check's limit: whatever the boundary values show, the
  // solution they belong to does not balance.
  bool MassBalanceNotClosed = false;
};

}  // namespace zelvane
