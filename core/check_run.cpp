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
#include "node_file/node_file_block.h"
#include "halvo_reader_library.h"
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

// The node count and both lists, through the reader library, which is closed again on every
// way out. Fails with EReaderError for a non-zero error code of initialize.
TInputLists ReadInputLists(const std::string& InputFileName, const TBoundaryReaderApi& Reader,
                           TPathStyle PathStyle) {
  TInputLists lists;
  // The library finds the input file through the working directory. Whether the folder can
  // be entered does not matter here: the library reports a file it cannot open.
  const std::string folder(FolderOf(InputFileName, PathStyle));
  if (!folder.empty()) (void)reader::EnterFolder(folder);

  const std::string_view bareName = BareNameOf(InputFileName, PathStyle);
  const std::string fileName(bareName);
  int32_t secondCount = 0;
  int32_t presCount = 0;
  int32_t concCount = 0;
  int32_t errorCode = 0;
  Reader.initialize(&lists.NodeCount, &secondCount, &presCount, &concCount, &errorCode,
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
  if (lists.NodeCount < 0 || presCount < 0 || concCount < 0)
    throw ECheckFailure(std::string(messages::RangeCheckError));

  EnsureMemoryFor(static_cast<uint64_t>(presCount) * sizeof(TSpecPresNode));
  lists.Pressures.resize(static_cast<std::size_t>(presCount));
  for (int32_t i = 0; i < presCount; ++i) {
    TSpecPresNode& entry = lists.Pressures[static_cast<std::size_t>(i)];
    Reader.getspecpresnodenumber(&i, &entry.NodeIndex, &entry.Pressure, &entry.SecondValue);
  }
  EnsureMemoryFor(static_cast<uint64_t>(concCount) * sizeof(TSpecConcNode));
  lists.Concentrations.resize(static_cast<std::size_t>(concCount));
  for (int32_t i = 0; i < concCount; ++i) {
    TSpecConcNode& entry = lists.Concentrations[static_cast<std::size_t>(i)];
    Reader.getspecconcnodenumber(&i, &entry.NodeIndex, &entry.Concentration);
  }
  return lists;
}

// What the run's files say beyond the lists: the control numbers of the input file, and the
// file list's history of the values in force, where one is followed.
struct TRunFilesRead {
  const reader::TRunControl& Control;
  std::optional<reader::TRunHistory> History;
  const reader::TRunHistory* Used() const { return History ? &*History : nullptr; }
  // The model time of each step, where the file list gives them.
  const std::vector<double>* StepTimes() const {
    return History && !History->StepTimes.empty() ? &History->StepTimes : nullptr;
  }
};

TRunFilesRead ReadRunFiles(const TRunFiles& Files, const TInputLists& Lists,
                           TCheckResults& Results) {
  const reader::TRunControl& control = Files.Read->RunControl();
  return TRunFilesRead{control, RunHistoryOf(Files, control, Lists, Results)};
}

// The comparison of the run's blocks, given the values in force over the run and what the
// user asked to keep beyond the extremes.
TBoundaryComparison ComparisonOf(const TInputLists& Lists, const TRunFilesRead& Read,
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
                                const TRunFilesRead& Read, TBoundaryComparison& Comparison,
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
                    const TRunFilesRead& Read, const TNodeFileOutcome& Outcome,
                    const TCheckOptions& Options, TCheckResults& Results) {
  const TPerList<int32_t> notCheckable = NotCheckableCounts(Lists, Read.Used());
  for (const TBoundaryList list : BoundaryLists) Results.Lists[list].NotCheckable = notCheckable[list];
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
  facts.DecimalSeparator = Options.NodeFile.DecimalSeparator;
  AddCheckNotes(Results, facts);
}

TCheckResults RunWithReader(const TRunFiles& Files, const TBoundaryReaderApi& Reader,
                            const TCheckOptions& Options) {
  TCheckResults results;
  const TInputLists lists = ReadInputLists(Files.Input, Reader, Options.PathStyle);
  const TRunFilesRead read = ReadRunFiles(Files, lists, results);
  TBoundaryComparison comparison = ComparisonOf(lists, read, Options);
  const TNodeFileOutcome outcome = ReadNodeFileOf(Files.NodeFile, lists, read, comparison, Options);
  comparison.MoveInto(results);
  AddRunFindings(Files, lists, read, outcome, Options, results);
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
