#include "check_command.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "check_errors.h"
#include "check_notes.h"
#include "check_run.h"
#include "progress_bar.h"
#include "proposed_node_file.h"
#include "report_file_rules.h"
#include "run/file_list.h"
#include "text/file_names.h"
#include "text/input_error.h"
#ifdef ZELVANE_HAS_REPORT
#include "report_page.h"
#include "report_run.h"
#endif
#include "result_json.h"
#include "result_table.h"
#include "run/run_control.h"
#include "run/run_history.h"
#include "step_table.h"
#include "worst_table.h"

namespace zelvane::cli {
namespace {

// Node files below this size are read too fast for a progress bar to help.
constexpr uint64_t ProgressThreshold = uint64_t{64} << 20;

struct TRunFiles {
  std::string Input;
  std::string NodeFile;
  std::string FileList;  // empty: none known before the run
  std::vector<std::string> BoundaryFiles;
  // Why the run cannot even start (a file list given as input that cannot be read).
  std::string Failure;
  // Every file of the run read or named before the check, which a report must never replace.
  std::vector<TRunFile> Own;
};

std::string Absolute(const std::string& Path) {
  return reader::FileNameOf(std::filesystem::absolute(reader::SystemPathOf(Path)));
}

// The list in the input file's folder that names it, found before the run so that its node
// file can be the default. Whatever goes wrong here is left to the run, which meets it in its
// proper order: a reader error of the input file comes first.
std::optional<std::string> FileListBeside(const std::string& Input) {
  try {
    return reader::FindFileList(Input, reader::ReadRunControl(Input).ModelName);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

TRunFiles FilesOfOne(const TCheckCommand& Command, const std::string& Argument) {
  TRunFiles files;
  const std::string argument = Absolute(Argument);
  std::optional<std::string> fileList;
  if (reader::IsFileListName(argument)) {
    fileList = argument;
  } else {
    files.Input = argument;
    if (!Command.FileList.empty())
      fileList = Absolute(Command.FileList);
    else if (!Command.InputValuesOnly)
      fileList = FileListBeside(argument);
  }
  std::string listedNodeFile;
  std::string initialConditions;
  if (fileList) {
    files.FileList = *fileList;
    try {
      const reader::TListedRun listed = reader::ListedRunOf(*fileList);
      if (files.Input.empty()) files.Input = listed.InputFile;
      listedNodeFile = listed.NodeFile;
      files.BoundaryFiles = listed.BoundaryFiles;
      initialConditions = listed.InitialConditionsFile;
    } catch (const reader::EInputError& e) {
      files.Failure = e.what();
    }
  }
  if (files.Input.empty()) files.Input = argument;
  if (!Command.NodeFile.empty())
    files.NodeFile = Absolute(Command.NodeFile);
  else if (!listedNodeFile.empty())
    files.NodeFile = listedNodeFile;
  else
    files.NodeFile = ProposedNodeFile(files.Input, NativePathStyle());
  // Known before --input-values-only sets the list aside: they are the run's files all the same.
  files.Own = {{files.Input, "input file"}, {files.NodeFile, "node file"}};
  if (!files.FileList.empty()) files.Own.push_back({files.FileList, "file list"});
  for (const std::string& boundaryFile : files.BoundaryFiles)
    files.Own.push_back({boundaryFile, "time-dependent boundary file"});
  if (!initialConditions.empty())
    files.Own.push_back({initialConditions, "initial-conditions or restart file"});
  if (Command.InputValuesOnly) {
    files.FileList.clear();
    files.BoundaryFiles.clear();
  }
  return files;
}

// Absolute paths for every run, as the outputs name the run's files.
std::vector<TRunFiles> FilesOf(const TCheckCommand& Command) {
  std::vector<TRunFiles> files;
  for (const std::string& input : Command.Inputs) files.push_back(FilesOfOne(Command, input));
  return files;
}

bool WantsProgress(const TCheckCommand& Command, const std::string& NodeFile) {
  if (Command.ProgressTerminal == nullptr) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(reader::SystemPathOf(NodeFile), ec);
  return !ec && size > ProgressThreshold;
}

// The files the comparison followed, above the table, as the run's own heading.
bool IsHeadingNote(const TCheckNote& Note) {
  return Note.Kind == ENoteKind::FileList || Note.Kind == ENoteKind::BoundaryFile;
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
  if (Results.ModelRunFailed || Results.NodeFileCutShort) return ExitModelRunFailed;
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

// Report names the file as given on the command line, made absolute from where the command
// started.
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

}  // namespace

int GravestStatus(int A, int B) { return Rank(A) >= Rank(B) ? A : B; }

int RunCheckCommand(const TCheckCommand& Command, std::ostream& Out, std::ostream& Err) {
  const std::string report = Command.Report.empty() ? "" : Absolute(Command.Report);
  const std::vector<TRunFiles> runs = FilesOf(Command);
  if (!report.empty()) {
    for (const TRunFiles& files : runs) {
      const std::string refusal = ReportFileRefusal(Command.Report, report, files.Own);
      if (refusal.empty()) continue;
      Err << refusal << "\n";
      return ExitWrongArguments;
    }
  }
  int status = ExitCompleted;
  bool first = true;
  for (const TRunFiles& files : runs) {
    TCheckOptions options;
    options.Reader = Command.Reader;
    options.PathStyle = NativePathStyle();
    options.NodeFile.DecimalSeparator = Command.DecimalSeparator;
    options.NodeFile.Threads = Command.Threads;
    options.FileList = files.FileList;
    options.InputValuesOnly = Command.InputValuesOnly;
    options.PerStep = Command.Steps || !Command.Report.empty();
    options.PerEntry = Command.Worst > 0 || !Command.Report.empty();
#ifdef ZELVANE_HAS_REPORT
    if (!Command.Report.empty()) options.SeriesBudget = report::SeriesBudget;
#endif
    std::unique_ptr<TProgressBar> progress;
    if (WantsProgress(Command, files.NodeFile)) {
      progress = std::make_unique<TProgressBar>(Command.ProgressTerminal);
      options.NodeFile.Progress = [bar = progress.get()](uint64_t read, uint64_t size) {
        bar->Report(read, size);
      };
    }
    if (!Command.Json) {
      // The window's caption, named before the run as the window does, so that an error
      // below it is seen to belong to this pair of files.
      if (!first) Out << "\n";
      Out << "Zelvane " << BareNameOf(files.Input, NativePathStyle()) << " "
          << BareNameOf(files.NodeFile, NativePathStyle()) << std::endl;
    }
    const TRunFilesJson runFiles{files.Input, files.NodeFile, files.FileList, files.BoundaryFiles};
    try {
      if (!files.Failure.empty()) throw ECheckFailure(files.Failure);
      const TCheckResults results = RunBoundaryCheck(files.Input, files.NodeFile, options);
      progress.reset();
      if (Command.Json) {
        Out << ResultJson(runFiles, results, Command.DecimalSeparator,
                          {Command.Steps, Command.Worst})
            << "\n";
      } else {
        Out << HeadingNotesText(results) << ResultTable(results, Command.DecimalSeparator)
            << NotesText(results);
        if (Command.Steps) Out << "\n" << StepTable(results, Command.DecimalSeparator);
        if (Command.Worst > 0) {
          const std::string worst = WorstTable(results, Command.Worst, Command.DecimalSeparator);
          if (!worst.empty()) Out << "\n" << worst;
        }
      }
      if (!report.empty()) WriteRunReport(Command, report, files, results);
      if (const std::string warnings = WarningsText(results); !warnings.empty()) {
        Out.flush();
        Err << warnings;
      }
      status = GravestStatus(status, StatusOf(results));
    } catch (const EReaderError& e) {
      progress.reset();
      Err << e.what() << "\n";
      if (!e.Detail().empty()) Err << e.Detail() << "\n";
      if (Command.Json) Out << ReaderErrorJson(runFiles, e.Code(), e.Detail()) << "\n";
      status = GravestStatus(status, ExitReaderError);
    } catch (const std::exception& e) {
      progress.reset();
      // A failure's own text may quote a field holding a NUL byte, which what() would cut off.
      const std::string message = FailureMessage(e);
      const std::string detail = FailureDetail(e);
      Err << MessageForDisplay(message) << "\n";
      if (!detail.empty()) Err << detail << "\n";
      if (Command.Json) Out << FailureJson(runFiles, message, detail) << "\n";
      status = GravestStatus(status, ExitFailure);
    }
    Out.flush();
    first = false;
  }
  return status;
}

}  // namespace zelvane::cli
