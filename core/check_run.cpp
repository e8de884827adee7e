#include "check_run.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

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
#include "node_file/data_line.h"
#include "run/run_file_kind.h"
#include "run/run_history.h"
#include "run_files.h"
#include "run_files_read.h"
#include "text/file_names.h"
#include "text/input_error.h"

namespace zelvane {
namespace {

// Refuses sizes beyond the machine's memory up front: the system would otherwise grant them
// lazily and end the process when the pages are touched.
uint64_t PhysicalMemory() {
#ifdef _WIN32
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  return ::GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
#else
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)
                                   : 0;
#endif
}

void EnsureMemoryFor(uint64_t bytes) {
  const uint64_t memory = PhysicalMemory();
  if (memory > 0 && bytes > memory) throw std::bad_alloc();
}

// The node an entry names: its index plus one, or for an entry set by the user's own code the
// node of its negative number.
int32_t NodeNumberOf(int32_t NodeIndex) {
  return NodeIndex >= 0 ? NodeIndex + 1 : (NodeIndex == INT32_MIN ? INT32_MAX : -NodeIndex);
}

// What the run's file list, as its files were worked out, says about the values in force. The
// files it used go into the results.
std::optional<reader::TRunHistory> RunHistoryOf(const TRunFiles& Files,
                                                const reader::TRunControl& Control,
                                                TRunState& State) {
  const reader::TFileList* fileList = Files.Read->FileList();
  if (fileList == nullptr) return std::nullopt;
  reader::TRunHistory history =
      reader::ReadRunHistory(Files.Input, *fileList, Control, BoundaryFileRulesOf(State));
  State.Results.FileList = fileList->Path;
  State.Results.BoundaryFiles = history.BoundaryFiles;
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

bool AnyComparableEntry(const TRunState& State) {
  for (const TSpecPresNode& entry : State.PresNodes)
    if (entry.NodeIndex >= 0) return true;
  for (const TSpecConcNode& entry : State.ConcNodes)
    if (entry.NodeIndex >= 0) return true;
  return false;
}

// close_file exactly once for an initialize that has returned, on every way out.
class TOpenInputFile {
 public:
  explicit TOpenInputFile(const TBoundaryReaderApi& Reader) : Reader_(Reader) {}
  ~TOpenInputFile() { Reader_.close_file(); }
  TOpenInputFile(const TOpenInputFile&) = delete;
  TOpenInputFile& operator=(const TOpenInputFile&) = delete;

 private:
  const TBoundaryReaderApi& Reader_;
};

TCheckResults RunWithReader(const TRunFiles& Files, const TBoundaryReaderApi& Reader,
                            const TCheckOptions& Options) {
  const std::string& InputFileName = Files.Input;
  const std::string& NodeFileName = Files.NodeFile;
  TRunState state;

  // The library finds the input file through the working directory. Whether the folder can
  // be entered does not matter here: the library reports a file it cannot open.
  const std::string folder(FolderOf(InputFileName, Options.PathStyle));
  if (!folder.empty()) (void)reader::EnterFolder(folder);

  const std::string_view bareName = BareNameOf(InputFileName, Options.PathStyle);
  const std::string fileName(bareName);
  int32_t secondCount = 0;
  int32_t presCount = 0;
  int32_t concCount = 0;
  int32_t errorCode = 0;
  Reader.initialize(&state.NodeCount, &secondCount, &presCount, &concCount, &errorCode,
                    fileName.c_str(), static_cast<int32_t>(fileName.size()));
  TOpenInputFile openInputFile(Reader);

  if (errorCode != 0) {
    const char* account = Reader.lasterror != nullptr ? Reader.lasterror() : nullptr;
    std::string detail = account != nullptr ? account : "";
    // The reader's account speaks of datasets; a file of the run chosen by mistake is better
    // named for what it is.
    if (const std::optional<std::string> kind = reader::RunFileKindOf(InputFileName)) {
      if (!detail.empty()) detail += '\n';
      detail.append(bareName).append(" looks like ").append(*kind).append(", not an input file.");
    }
    throw EReaderError(errorCode, detail);
  }
  if (state.NodeCount < 0 || presCount < 0 || concCount < 0)
    throw ECheckFailure(std::string(messages::RangeCheckError));

  EnsureMemoryFor(static_cast<uint64_t>(presCount) * sizeof(TSpecPresNode));
  state.PresNodes.resize(static_cast<std::size_t>(presCount));
  for (int32_t i = 0; i < presCount; ++i) {
    TSpecPresNode& entry = state.PresNodes[static_cast<std::size_t>(i)];
    Reader.getspecpresnodenumber(&i, &entry.NodeIndex, &entry.Pressure, &entry.SecondValue);
  }
  EnsureMemoryFor(static_cast<uint64_t>(concCount) * sizeof(TSpecConcNode));
  state.ConcNodes.resize(static_cast<std::size_t>(concCount));
  for (int32_t i = 0; i < concCount; ++i) {
    TSpecConcNode& entry = state.ConcNodes[static_cast<std::size_t>(i)];
    Reader.getspecconcnodenumber(&i, &entry.NodeIndex, &entry.Concentration);
  }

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

  const reader::TRunControl& control = Files.Read->RunControl();
  state.StepZeroSolved = control.SteadyFlow || control.SteadyTransport;
  const std::optional<reader::TRunHistory> history = RunHistoryOf(Files, control, state);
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
  if (!history) AddFilesNotFollowed(Files, facts);
  facts.Parameters = control.Parameters;
  facts.DecimalSeparator = Options.NodeFile.DecimalSeparator;
  AddCheckNotes(state.Results, facts);
  return state.Results;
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
