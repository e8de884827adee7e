#include "check_run.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>

#include "check_errors.h"
#include "check_notes.h"
#include "comparison/boundary_comparison.h"
#include "comparison/entry_series.h"
#include "comparison/head_differences.h"
#include "comparison/run_values_setup.h"
#include "halvo_reader_library.h"
#include "input_lists.h"
#include "memory_limit.h"
#include "node_file/node_file_block.h"
#include "run/record/run_record.h"
#include "run/run_history.h"
#include "run_files.h"
#include "run_files_read.h"
#include "run_record_check.h"
#include "text/input_error.h"

namespace zelvane {
namespace {

// What the run's file list, as its files were worked out, says about the values in force. The
// files it used go into the results.
std::optional<reader::TRunHistory> RunHistoryOf(const TRunFiles& Files,
                                                const reader::TRunControl& Control,
                                                const TInputLists& Lists, TCheckResults& Results) {
  const reader::TFileList* fileList = Files.Read->FileList();
  if (fileList == nullptr) return std::nullopt;
  reader::TRunHistory history =
      reader::ReadRunHistory(Files.Input, *fileList, Control, BoundaryFileRulesOf(Lists));
  Results.FileList = fileList->Path;
  Results.BoundaryFiles = history.BoundaryFiles;
  return history;
}

// What the comparison left aside of the run's files: a file list the user asked to ignore, or
// time-dependent files beside the input file that no file list tells the run to follow.
void AddFilesNotFollowed(const TRunFiles& Files, TNoteFacts& Facts) {
  if (!Files.FileListPassedBy.empty()) {
    Facts.FileListIgnored = Files.FileListPassedBy;
    return;
  }
  Facts.BoundaryFilesNotFollowed = reader::BoundaryFilesBeside(Files.Input);
}

bool AnyComparableEntry(const TInputLists& Lists) {
  for (const TSpecPresNode& entry : Lists.Pressures)
    if (entry.NodeIndex >= 0) return true;
  for (const TSpecConcNode& entry : Lists.Concentrations)
    if (entry.NodeIndex >= 0) return true;
  return false;
}

// What the run's files say beyond the lists: the control numbers of the input file, and the
// file list's history of the values in force, where one is followed.
struct TRunHistoryRead {
  const reader::TRunControl& Control;
  std::optional<reader::TRunHistory> History;
  const reader::TRunHistory* Used() const { return History ? &*History : nullptr; }
  // The model time of each step, where the file list gives them.
  const std::vector<double>* StepTimes() const {
    return History && !History->StepTimes.empty() ? &History->StepTimes : nullptr;
  }
};

TRunHistoryRead ReadRunFiles(const TRunFiles& Files, const TInputLists& Lists,
                           TCheckResults& Results) {
  const reader::TRunControl& control = Files.Read->RunControl();
  return TRunHistoryRead{control, RunHistoryOf(Files, control, Lists, Results)};
}

// The run's listing and summary, each read in one small pass before the node file's. A listing
// whose echo is not the input file as read here fails the check before anything is compared:
// the run was made with other values than those it would be judged by. This comes before the
// time-dependent files are read, as an input file edited after the run may no longer fit them
// and the edit is the news.
reader::TRunRecord ReadRunRecordOf(const TRunFiles& Files, const TInputLists& Lists) {
  reader::TRecordFiles names;
  if (!Files.Listing.empty()) names.Listing = Files.Listing;
  if (!Files.Summary.empty()) names.Summary = Files.Summary;
  reader::TRunRecord record = reader::ReadRunRecord(names);
  const reader::TRunControl& control = Files.Read->RunControl();
  if (const std::string difference = EchoDifference(record.Listing.Echo, control, Lists);
      !difference.empty())
    throw ECheckFailure(difference);
  return record;
}

// The comparison of the run's blocks, given the values in force over the run and what the
// user asked to keep beyond the extremes.
TBoundaryComparison ComparisonOf(const TInputLists& Lists, const TRunHistoryRead& Read,
                                 const TCheckOptions& Options) {
  TComparisonOptions options;
  options.KeepSteps = Options.PerStep;
  options.KeepEntries = Options.PerEntry;
  options.StepTimes = Read.StepTimes();
  TPerList<std::vector<TEntryWorst>> entries;
  if (Options.PerEntry) {
    const std::size_t count = Lists.Pressures.size() + Lists.Concentrations.size();
    EnsureMemoryFor(count * sizeof(TEntryWorst));
    entries = StartingEntries(Lists, Read.Used());
    if (Options.SeriesBudget > 0)
      options.SeriesPoints = SeriesPointsPerEntry(count, Options.SeriesBudget);
  }
  return TBoundaryComparison(Lists.NodeCount, ValuesInForceOf(Lists, Read.Control, Read.Used()),
                             options, std::move(entries));
}

TNodeFileOutcome ReadNodeFileOf(const std::string& NodeFileName, const TInputLists& Lists,
                                const TRunHistoryRead& Read, TBoundaryComparison& Comparison,
                                const TCheckOptions& Options) {
  TNodeFileSetup setup;
  setup.NodeCount = Lists.NodeCount;
  EnsureMemoryFor(static_cast<uint64_t>(Lists.NodeCount) * (2 * sizeof(double) + 1));
  setup.FieldsNeeded = FieldsNeededOf(Lists.NodeCount, Lists.Pressures, Lists.Concentrations);
  setup.StepZeroSolved = Read.Control.SteadyFlow || Read.Control.SteadyTransport;
  const std::array<std::string, 2>& titles = Read.Control.Titles;
  if (!titles[0].empty() || !titles[1].empty()) setup.Titles = &titles;
  setup.StepTimes = Read.StepTimes();
  return ReadNodeFile(NodeFileName, setup, Comparison, Options.NodeFile);
}

// Everything the results hold beyond the comparison's own findings, and the notes drawn from
// them.
void AddRunFindings(const TRunFiles& Files, const TInputLists& Lists,
                    const TRunHistoryRead& Read, const TNodeFileOutcome& Outcome,
                    const TCheckOptions& Options, TCheckResults& Results) {
  const TPerList<int32_t> notCheckable = NotCheckableCounts(Lists, Read.Used());
  for (const TBoundaryList list : BoundaryLists)
    Results.Lists[list].NotCheckable = notCheckable[list];
  Results.NodeFile = Outcome.Account;
  Results.LastPrintedStep = Outcome.LastPrintedStep;
  Results.ModelRunFailed = Outcome.ModelRunFailed;
  if (const std::optional<double> perMetre = PressurePerMetre(Read.Control.Parameters))
    AddHeadDifferences(Results, *perMetre);

  TNoteFacts facts;
  facts.NodeCount = Lists.NodeCount;
  facts.AnyComparableEntry = AnyComparableEntry(Lists);
  for (const TSolvedSteps& row : Outcome.SolvedSteps)
    facts.LastTabledStep = std::max(facts.LastTabledStep.value_or(row.Step), row.Step);
  if (!Read.History) AddFilesNotFollowed(Files, facts);
  facts.Parameters = Read.Control.Parameters;
  facts.FactorsIgnored = HoldsBySubstitution(Results.ModelVersion);
  facts.DecimalSeparator = Options.NodeFile.DecimalSeparator;
  AddCheckNotes(Results, facts);
}

TCheckResults RunWithReader(const TRunFiles& Files, const TBoundaryReaderApi& Reader,
                            const TCheckOptions& Options) {
  TCheckResults results;
  const TInputLists lists = ReadInputLists(Files.Input, Reader, Options.PathStyle);
  const reader::TRunRecord record = ReadRunRecordOf(Files, lists);
  const TRunHistoryRead read = ReadRunFiles(Files, lists, results);
  TBoundaryComparison comparison = ComparisonOf(lists, read, Options);
  const TNodeFileOutcome outcome = ReadNodeFileOf(Files.NodeFile, lists, read, comparison, Options);
  comparison.MoveInto(results);
  AddRecordFindings(record, Options.MassBalanceLimit, results);
  AddRunFindings(Files, lists, read, outcome, Options, results);
  AddRecordNotes(record, Options.NodeFile.DecimalSeparator, results);
  return results;
}

}  // namespace

TCheckResults RunBoundaryCheck(const std::string& InputFileName, const std::string& NodeFileName,
                               const TCheckOptions& Options) {
  return RunBoundaryCheck(ResolveInputFileRun(InputFileName, NodeFileName, Options), Options);
}

TCheckResults RunBoundaryCheck(const TRunFiles& Files, const TCheckOptions& Options) {
  if (Files.Read == nullptr)
    throw std::invalid_argument("RunBoundaryCheck: the run's files were not worked out");
  const TBoundaryReaderApi& reader =
      Options.Reader != nullptr ? *Options.Reader : HalvoReaderLibrary();
  try {
    return RunWithReader(Files, reader, Options);
  } catch (const std::bad_alloc&) {
    throw ECheckFailure(std::string(messages::OutOfMemory));
  } catch (const reader::EInputError& e) {
    // A file of the run other than the input file itself: its message names file and line.
    throw ECheckFailure(e.what());
  }
}

}  // namespace zelvane
