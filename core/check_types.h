// Values shared by the parts of one boundary check.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Calculated values of every node for the time step being read, indexed by node index.
struct TNodeValues {
  std::vector<double> Pressure;
  std::vector<double> Concentration;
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

// The four extremes of one compared block alone.
struct TStepExtremes {
  int32_t TimeStep = 0;
  // The model time the block's header prints, where it prints one.
  std::optional<double> Time;
  // The step's time as the model computed it from the run's files (exact where the header's
  // four digits are not), where a file list was followed.
  std::optional<double> ComputedTime;
  // Empty for a list of which the block compared nothing.
  std::optional<TBoundaryExtreme> MaxPres;
  std::optional<TBoundaryExtreme> MinPres;
  std::optional<TBoundaryExtreme> MaxConc;
  std::optional<TBoundaryExtreme> MinConc;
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
  // Kept when the run was asked for series (TRunState::SeriesPoints).
  TEntrySeries Series;
};

// What a check tells beyond its numbers, in the order it is told.
enum class ENoteKind {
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
};

struct TCheckNote {
  ENoteKind Kind;
  std::string Text;
};

// What the node file pass found of the blocks it read, beside their values.
struct TNodeFileAccount {
  int32_t TimeStepHeaders = 0;
  // Blocks whose data lines are read (every block of a steady run, the blocks after step 0 of
  // a transient one), and those of them with all of the model's nodes.
  int32_t BlocksRead = 0;
  int32_t CompleteBlocks = 0;
  // The most data lines one block read held.
  int64_t FullestBlock = 0;
  std::optional<int32_t> LastCompleteStep;
  // The last block read has fewer data lines than the model's nodes.
  bool LastBlockIncomplete = false;
  // The file's last line has no line end and is no line the model could have written whole.
  bool EndsInsideLine = false;
  // The first title line that is not the input file's: as the node file shows it, then as
  // the input file has it.
  std::optional<std::array<std::string, 2>> OtherTitle;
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

enum class EAdviceAction { Raise, Keep, Check, None };

// What one list's factor (GNUP for pressure, GNUU for concentration/temperature) should be,
// by how closely the run held the list's specified values other than 0.
struct TFactorAdvice {
  EAdviceAction Action = EAdviceAction::None;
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

struct TCheckResults {
  TBoundaryExtreme MaxPres;
  TBoundaryExtreme MinPres;
  TBoundaryExtreme MaxConc;
  TBoundaryExtreme MinConc;
  // The largest absolute differences of the two lists (of equal ones the earlier).
  TBoundaryExtreme MaxAbsPres;
  TBoundaryExtreme MaxAbsConc;
  THeldValues PressureHeld;
  THeldValues ConcentrationHeld;
  // Empty where the input file does not give the factor (or its solver, where that decides).
  std::optional<TFactorAdvice> PressureAdvice;
  std::optional<TFactorAdvice> ConcentrationAdvice;
  // Whether any entry of the list was compared; when not, its two extremes are the start
  // values, which look like a perfect match of node 1.
  bool PressureCompared = false;
  bool ConcentrationCompared = false;

  // The run's file list (empty when none was used) and the time-dependent boundary files it
  // named, whose values the comparison followed.
  std::string FileList;
  std::vector<std::string> BoundaryFiles;
  // Entries whose values the user's own code sets during the run: never compared.
  int32_t PressureNotCheckable = 0;
  int32_t ConcentrationNotCheckable = 0;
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

  // The steps at which a time-dependent file changed a value in force of a list's compared
  // entries, each once in rising order, with their times where the run's files give them.
  struct TChange {
    int32_t Step = 0;
    std::optional<double> Time;
  };
  std::vector<TChange> PressureChanges;
  std::vector<TChange> ConcentrationChanges;

  // Each compared block's own extremes in file order, when the run was asked for them.
  std::vector<TStepExtremes> Steps;
  // For each entry of the two lists, in list order, its largest difference over the run, when
  // the run was asked for them.
  std::vector<TEntryWorst> PresEntries;
  std::vector<TEntryWorst> ConcEntries;
};

class TValuesInForce;

// A row of the node file's table of time steps: at printed step Step, the printed pressure was
// solved at step Pressure, the printed concentration at step Concentration.
struct TSolvedSteps {
  int32_t Step = 0;
  int32_t Pressure = 0;
  int32_t Concentration = 0;
  // The step's model time as the table prints it.
  std::string Time;
};

// Everything one run owns; the node file pass and the comparison work on it by reference.
struct TRunState {
  int32_t NodeCount = 0;
  std::vector<TSpecPresNode> PresNodes;
  std::vector<TSpecConcNode> ConcNodes;
  TNodeValues NodeValues;
  // True until the first entry of the list has been compared; that entry sets both extremes.
  bool FirstPres = false;
  bool FirstConc = false;
  // Set by the node file pass when the current time step has all NodeCount data lines.
  bool AllNodesRead = false;
  TCheckResults Results;

  // The printed time step whose block is compared, and which of the two lists it compares.
  int32_t BlockStep = 0;
  bool ComparePressure = true;
  bool CompareConcentration = true;
  // What the node file's table of time steps says: for each printed step, the latest steps at
  // which pressure and concentration were solved. Filled by the node file pass.
  std::vector<TSolvedSteps> SolvedSteps;
  // The model time of each step t(0) .. t(M), where the input file and its run files give them;
  // null otherwise. A table of time steps that disagrees with them is another run's.
  const std::vector<double>* StepTimes = nullptr;
  // Dataset 1's two title lines, which the node file's first two lines should show; null
  // where the input file's titles are not known.
  const std::array<std::string, 2>* Titles = nullptr;
  // Sets the lists and the two flags above for each block; null: both lists as fetched, both
  // compared at every block.
  TValuesInForce* ValuesInForce = nullptr;
  // Whether blocks labelled step 0 hold solved values (steady flow or steady transport).
  bool StepZeroSolved = false;
  // For each node, which of its fields a comparison reads (NeedsPressure, NeedsConcentration);
  // every other field need only be a valid number. Empty: every field is converted.
  std::vector<uint8_t> FieldsNeeded;
  static constexpr uint8_t NeedsPressure = 1;
  static constexpr uint8_t NeedsConcentration = 2;

  // What the comparisons keep beyond the four extremes: each block's own (Results.Steps,
  // with the model time of BlockTime) and each entry's largest (Results.PresEntries and
  // ConcEntries, sized to the lists before the node file pass).
  bool TrackSteps = false;
  bool TrackEntries = false;
  // With TrackEntries, the most points each entry's series keeps (even); 0: none kept.
  std::size_t SeriesPoints = 0;
  std::optional<double> BlockTime;
  // Whether a time-dependent file changed a value of the list at the step at which the block's
  // values were solved (set with the lists for each block).
  bool PressureChanged = false;
  bool ConcentrationChanged = false;
};

}  // namespace zelvane
