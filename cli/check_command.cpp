#include "check_command.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check_errors.h"
#include "check_notes.h"
#include "check_run.h"
#include "progress_bar.h"
#include "report_file_rules.h"
#ifdef ZELVANE_HAS_REPORT
#include "report_page.h"
#include "report_run.h"
#endif
#include "result_json.h"
#include "result_table.h"
#include "run_files.h"
#include "step_table.h"
#include "worst_table.h"

namespace zelvane::cli {
namespace {

// Node files below this size are read too fast for a progress bar to help.
constexpr uint64_t ProgressThreshold = uint64_t{64} << 20;

// What the user chose for each run, as full paths taken from where the command started: the
// first run moves the working directory to its input file's folder.
std::vector<TRunRequest> RequestsOf(const TCheckCommand& Command) {
  const auto absolute = [](const std::string& Path) {
    return Path.empty() ? Path : AbsolutePath(Path);
  };
  std::vector<TRunRequest> requests;
  for (const std::string& input : Command.Inputs)
    requests.push_back({AbsolutePath(input), absolute(Command.FileList),
                        absolute(Command.NodeFile), absolute(Command.Listing)});
  return requests;
}

// What every check of the command starts from.
TCheckOptions OptionsOf(const TCheckCommand& Command) {
  TCheckOptions options;
  options.Reader = Command.Reader;
  options.PathStyle = NativePathStyle();
  options.NodeFile.DecimalSeparator = Command.DecimalSeparator;
  options.NodeFile.Threads = Command.Threads;
  options.InputValuesOnly = Command.InputValuesOnly;
  options.MassBalanceLimit = Command.MassBalanceLimit;
  options.PerStep = Command.Steps || !Command.Report.empty();
  options.PerEntry = Command.Worst > 0 || !Command.Report.empty();
#ifdef ZELVANE_HAS_REPORT
  if (!Command.Report.empty()) options.SeriesBudget = report::SeriesBudget;
#endif
  return options;
}

bool WantsProgress(const TCheckCommand& Command, const std::string& NodeFile) {
  if (Command.ProgressTerminal == nullptr) return false;
  const std::optional<uint64_t> size = FileSizeOf(NodeFile);
  return size && *size > ProgressThreshold;
}

// A bar for the node file pass where one helps; the options then report to it.
std::unique_ptr<TProgressBar> ProgressFor(const TCheckCommand& Command,
                                          const std::string& NodeFile, TCheckOptions& Options) {
  if (!WantsProgress(Command, NodeFile)) return nullptr;
  auto progress = std::make_unique<TProgressBar>(Command.ProgressTerminal);
  Options.NodeFile.Progress = [bar = progress.get()](uint64_t Read, uint64_t Size) {
    bar->Report(Read, Size);
  };
  return progress;
}

// The model that ran and the files the comparison followed, above the table, as the run's own
// heading.
bool IsHeadingNote(const TCheckNote& Note) {
  return Note.Kind == TNoteKind::ModelVersion || Note.Kind == TNoteKind::FileList ||
         Note.Kind == TNoteKind::BoundaryFile;
}

std::string HeadingNotesText(const TCheckResults& Results) {
  std::string text;
  for (const TCheckNote& note : Results.Notes)
    if (IsHeadingNote(note)) text += note.Text + "\n";
  return text;
}

// The other notes below the table; warnings go to standard error.
std::string NotesText(const TCheckResults& Results) {
  std::string text;
  for (const TCheckNote& note : Results.Notes)
    if (!IsHeadingNote(note) && !IsWarning(note.Kind)) text += note.Text + "\n";
  return text;
}

std::string WarningsText(const TCheckResults& Results) {
  std::string text;
  for (const TCheckNote& note : Results.Notes)
    if (IsWarning(note.Kind)) text += "Warning: " + note.Text + "\n";
  return text;
}

// The status a check that ended with these results gives.
int StatusOf(const TCheckResults& Results) {
  if (Results.NothingCompared) return ExitNothingCompared;
  if (Results.ModelRunFailed || Results.NodeFileCutShort || Results.MassBalanceNotClosed)
    return ExitModelRunFailed;
  return ExitCompleted;
}

int Rank(int Status) {
  switch (Status) {
    case ExitCompleted: return 0;
    case ExitModelRunFailed: return 1;
    case ExitNothingCompared: return 2;
    case ExitFailure: return 3;
    default: return 4;
  }
}

// The files of the run as the JSON names them: the file list and its time-dependent files
// only where the check follows them.
TRunFilesJson JsonFilesOf(const TRunFiles& Files) {
  static const std::string NoList;
  static const std::vector<std::string> NoFiles;
  return {Files.Input, Files.NodeFile, Files.FollowsFileList ? Files.FileList : NoList,
          Files.FollowsFileList ? Files.BoundaryFiles : NoFiles};
}

// Why the report may not be written over one of the run's files; empty when it may.
std::string ReportRefusal(const TCheckCommand& Command, const std::string& Report,
                          const TRunFiles& Files) {
  if (Report.empty()) return {};
  return ReportFileRefusal(Command.Report, Report, FilesOfTheRun(Files));
}

// The window's caption, named before the run as the window does, so that an error below it is
// seen to belong to this pair of files.
void ShowCaption(const TRunFiles& Files, bool First, std::ostream& Out) {
  if (!First) Out << "\n";
  Out << "Zelvane " << BareNameOf(Files.Input, NativePathStyle()) << " "
      << BareNameOf(Files.NodeFile, NativePathStyle()) << std::endl;
}

void ShowResults(const TCheckCommand& Command, const TRunFiles& Files,
                 const TCheckResults& Results, std::ostream& Out) {
  if (Command.Json) {
    Out << ResultJson(JsonFilesOf(Files), Results, Command.DecimalSeparator,
                      {Command.Steps, Command.Worst})
        << "\n";
    return;
  }
  Out << HeadingNotesText(Results) << ResultTable(Results, Command.DecimalSeparator)
      << NotesText(Results);
  if (Command.Steps) Out << "\n" << StepTable(Results, Command.DecimalSeparator);
  if (Command.Worst > 0) {
    const std::string worst = WorstTable(Results, Command.Worst, Command.DecimalSeparator);
    if (!worst.empty()) Out << "\n" << worst;
  }
}

void ShowWarnings(const TCheckResults& Results, std::ostream& Out, std::ostream& Err) {
  const std::string warnings = WarningsText(Results);
  if (warnings.empty()) return;
  Out.flush();
  Err << warnings;
}

void ShowReaderError(const TCheckCommand& Command, const TRunFiles& Files,
                     const EReaderError& Error, std::ostream& Out, std::ostream& Err) {
  Err << Error.what() << "\n";
  if (!Error.Detail().empty()) Err << Error.Detail() << "\n";
  if (Command.Json)
    Out << ReaderErrorJson(JsonFilesOf(Files), Error.Code(), Error.Detail()) << "\n";
}

void ShowFailure(const TCheckCommand& Command, const TRunFiles& Files,
                 const std::exception& Failure, std::ostream& Out, std::ostream& Err) {
  // A failure's own text may quote a field holding a NUL byte, which what() would cut off.
  const std::string message = FailureMessage(Failure);
  const std::string detail = FailureDetail(Failure);
  Err << MessageForDisplay(message) << "\n";
  if (!detail.empty()) Err << detail << "\n";
  if (Command.Json) Out << FailureJson(JsonFilesOf(Files), message, detail) << "\n";
}

// The report of one run, written where the command line named it.
void WriteRunReport(const TCheckCommand& Command, const std::string& Report,
                    const TRunFiles& Files, const TCheckResults& Results) {
#ifdef ZELVANE_HAS_REPORT
  report::TReportRun run;
  run.InputFile = Files.Input;
  run.NodeFile = Files.NodeFile;
  run.Results = Results;
  run.DecimalSeparator = Command.DecimalSeparator;
  report::ReadPlaces(run);
  report::WriteReport(Report, run);
#else
  (void)Command;
  (void)Files;
  (void)Results;
  throw ECheckFailure("This zelvane-check cannot write reports: " + Report);
#endif
}

// One run: its caption, the check, what it found (or why it could not), its report; gives
// the run's status.
int CheckRun(const TCheckCommand& Command, const TRunFiles& Files, const std::string& Report,
             TCheckOptions Options, bool First, std::ostream& Out, std::ostream& Err) {
  std::unique_ptr<TProgressBar> progress = ProgressFor(Command, Files.NodeFile, Options);
  if (!Command.Json) ShowCaption(Files, First, Out);
  try {
    if (!Files.Failure.empty()) throw ECheckFailure(Files.Failure);
    const TCheckResults results = RunBoundaryCheck(Files, Options);
    progress.reset();
    ShowResults(Command, Files, results, Out);
    if (!Report.empty()) WriteRunReport(Command, Report, Files, results);
    ShowWarnings(results, Out, Err);
    return StatusOf(results);
  } catch (const EReaderError& e) {
    progress.reset();
    ShowReaderError(Command, Files, e, Out, Err);
    return ExitReaderError;
  } catch (const std::exception& e) {
    progress.reset();
    ShowFailure(Command, Files, e, Out, Err);
    return ExitFailure;
  }
}

}  // namespace

int GravestStatus(int A, int B) { return Rank(A) >= Rank(B) ? A : B; }

// The report's name is made a full path first, as the runs' files are.
int RunCheckCommand(const TCheckCommand& Command, std::ostream& Out, std::ostream& Err) {
  const std::string report = Command.Report.empty() ? "" : AbsolutePath(Command.Report);
  const std::vector<TRunRequest> requests = RequestsOf(Command);
  const TCheckOptions options = OptionsOf(Command);
  int status = ExitCompleted;
  for (std::size_t run = 0; run < requests.size(); ++run) {
    const TRunFiles files = ResolveRunFiles(requests[run], options);
    if (const std::string refusal = ReportRefusal(Command, report, files); !refusal.empty()) {
      Err << refusal << "\n";
      return ExitWrongArguments;
    }
    status = GravestStatus(status, CheckRun(Command, files, report, options, run == 0, Out, Err));
    Out.flush();
  }
  return status;
}

}  // namespace zelvane::cli
