#include "check_run.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>

#include "check_errors.h"
#include "check_notes.h"
#include "comparison/boundary_comparison.h"
#include "comparison/entry_series.h"
#include "comparison/head_differences.h"
#include "comparison/run_values_setup.h"
#include "halvo_reader_library.h"
#include "input_lists.h"
#include "memory_limit.h"
#include "node_file/data_line.h"
#include "run/run_history.h"
#include "text/input_error.h"

namespace zelvane {
namespace {

// The node an entry names: its index plus one, or for an entry set by the user's own code the
// node of its negative number.
int32_t NodeNumberOf(int32_t NodeIndex) {
  return NodeIndex >= 0 ? NodeIndex + 1 : (NodeIndex == INT32_MIN ? INT32_MAX : -NodeIndex);
}

// What the run's file list (given, or found beside the input file) says about the values in
// force, unless the input file's values alone are asked for. The files it used go into the
// results.
std::optional<reader::TRunHistory> RunHistoryOf(const std::string& InputFileName,
                                                const TCheckOptions& Options,
                                                const reader::TRunControl& Control,
                                                TRunState& State) {
  if (Options.InputValuesOnly) return std::nullopt;
  const std::optional<std::string> fileList =
      !Options.FileList.empty() ? std::optional<std::string>(Options.FileList)
                                : reader::FindFileList(InputFileName, Control.ModelName);
  if (!fileList) return std::nullopt;
  reader::TRunHistory history =
      reader::ReadRunHistory(InputFileName, *fileList, Control, BoundaryFileRulesOf(State));
  State.Results.FileList = *fileList;
  State.Results.BoundaryFiles = history.BoundaryFiles;
  return history;
}

// What the comparison left aside of the run's files: a file list the user asked to ignore, or
// time-dependent files beside the input file that no file list tells the run to follow.
void AddFilesNotFollowed(const std::string& InputFileName, const TCheckOptions& Options,
                         const reader::TRunControl& Control, TNoteFacts& Facts) {
  if (Options.InputValuesOnly) {
    try {
      if (const std::optional<std::string> list =
              reader::FindFileList(InputFileName, Control.ModelName)) {
        Facts.FileListIgnored = *list;
        return;
      }
    } catch (const reader::EInputError&) {
      // A broken list beside the input file is what the user asked to pass by.
    }
  }
  Facts.BoundaryFilesNotFollowed = reader::BoundaryFilesBeside(InputFileName);
}

bool AnyComparableEntry(const TRunState& State) {
  for (const TSpecPresNode& entry : State.PresNodes)
    if (entry.NodeIndex >= 0) return true;
  for (const TSpecConcNode& entry : State.ConcNodes)
    if (entry.NodeIndex >= 0) return true;
  return false;
}

TCheckResults RunWithReader(const std::string& InputFileName, const std::string& NodeFileName,
                            const TBoundaryReaderApi& Reader, const TCheckOptions& Options) {
  TRunState state;

  TInputLists lists = ReadInputLists(InputFileName, Reader, Options.PathStyle);
  state.NodeCount = lists.NodeCount;
  state.PresNodes = std::move(lists.PresNodes);
  state.ConcNodes = std::move(lists.ConcNodes);

  state.FirstPres = true;
  state.FirstConc = true;
  state.TrackSteps = Options.PerStep;
  state.TrackEntries = Options.PerEntry;
  if (Options.PerEntry) {
    EnsureMemoryFor((state.PresNodes.size() + state.ConcNodes.size()) * sizeof(TEntryWorst));
    for (const TSpecPresNode& entry : state.PresNodes)
      state.Results.PresEntries.emplace_back().Node = NodeNumberOf(entry.NodeIndex);
    for (const TSpecConcNode& entry : state.ConcNodes)
      state.Results.ConcEntries.emplace_back().Node = NodeNumberOf(entry.NodeIndex);
    if (Options.SeriesBudget > 0)
      state.SeriesPoints = SeriesPointsPerEntry(state.PresNodes.size() + state.ConcNodes.size(),
                                                Options.SeriesBudget);
  }

  const reader::TRunControl control = Reader.ReadRunControl != nullptr
                                          ? Reader.ReadRunControl(InputFileName)
                                          : reader::ReadRunControl(InputFileName);
  state.StepZeroSolved = control.SteadyFlow || control.SteadyTransport;
  const std::optional<reader::TRunHistory> history =
      RunHistoryOf(InputFileName, Options, control, state);
  const reader::TRunHistory* used = history ? &*history : nullptr;
  TValuesInForce valuesInForce = ValuesInForceOf(state, control, used);
  state.ValuesInForce = &valuesInForce;
  valuesInForce.MarkSmallestValues(state.Results);
  state.Results.PressureNotCheckable = PressuresNotCheckable(state, used);
  state.Results.ConcentrationNotCheckable = ConcentrationsNotCheckable(state, used);
  if (Options.PerEntry) MarkEntriesSetByUserCode(state, used);

  EnsureMemoryFor(static_cast<uint64_t>(state.NodeCount) * (2 * sizeof(double) + 1));
  state.NodeValues.Pressure.assign(static_cast<std::size_t>(state.NodeCount), 0.0);
  state.NodeValues.Concentration.assign(static_cast<std::size_t>(state.NodeCount), 0.0);

  if (history && !history->StepTimes.empty()) state.StepTimes = &history->StepTimes;
  valuesInForce.MarkChanges(state.Results, state.StepTimes);
  if (!control.Titles[0].empty() || !control.Titles[1].empty()) state.Titles = &control.Titles;
  state.FieldsNeeded = FieldsNeededOf(state);
  ReadNodeFile(NodeFileName, state, Options.NodeFile);
  CompareTimeStep(state);
  state.Results.PressureCompared = !state.FirstPres;
  state.Results.ConcentrationCompared = !state.FirstConc;
  if (const std::optional<double> perMetre = PressurePerMetre(control.Parameters))
    AddHeadDifferences(state.Results, *perMetre);

  TNoteFacts facts;
  facts.NodeCount = state.NodeCount;
  facts.AnyComparableEntry = AnyComparableEntry(state);
  for (const TSolvedSteps& row : state.SolvedSteps)
    facts.LastTabledStep = std::max(facts.LastTabledStep.value_or(row.Step), row.Step);
  if (!history) AddFilesNotFollowed(InputFileName, Options, control, facts);
  facts.Parameters = control.Parameters;
  facts.DecimalSeparator = Options.NodeFile.DecimalSeparator;
  AddCheckNotes(state.Results, facts);
  return state.Results;
}

}  // namespace

TCheckResults RunBoundaryCheck(const std::string& InputFileName, const std::string& NodeFileName,
                               const TCheckOptions& Options) {
  const TBoundaryReaderApi& reader =
      Options.Reader != nullptr ? *Options.Reader : HalvoReaderLibrary();
  try {
    return RunWithReader(InputFileName, NodeFileName, reader, Options);
  } catch (const std::bad_alloc&) {
    throw ECheckFailure(std::string(messages::OutOfMemory));
  } catch (const reader::EInputError& e) {
    // A file of the run other than the input file itself: its message names file and line.
    throw ECheckFailure(e.what());
  }
}

}  // namespace zelvane
