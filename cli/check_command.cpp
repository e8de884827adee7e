#include "check_command.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "check_errors.h"
#include "check_run.h"
#include "progress_bar.h"
#include "result_json.h"
#include "result_table.h"

namespace zelvane::cli {
namespace {

// Node files below this size are read too fast for a progress bar to help.
constexpr uint64_t ProgressThreshold = uint64_t{64} << 20;

struct TRunFiles {
  std::string Input;
  std::string NodeFile;
};

// Absolute paths for every run, made before the first run changes the working directory.
std::vector<TRunFiles> FilesOf(const TCheckCommand& Command) {
  std::vector<TRunFiles> files;
  for (const std::string& input : Command.Inputs) {
    const std::string absoluteInput = std::filesystem::absolute(input).string();
    const std::string nodeFile =
        Command.NodeFile.empty() ? NodeFileNameFor(absoluteInput, TPathStyle::Posix)
                                 : std::filesystem::absolute(Command.NodeFile).string();
    files.push_back({absoluteInput, nodeFile});
  }
  return files;
}

bool WantsProgress(const TCheckCommand& Command, const std::string& NodeFile) {
  if (Command.ProgressTerminal == nullptr) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(NodeFile, ec);
  return !ec && size > ProgressThreshold;
}

}  // namespace

int RunCheckCommand(const TCheckCommand& Command, std::ostream& Out, std::ostream& Err) {
  int status = ExitCompleted;
  bool first = true;
  for (const TRunFiles& files : FilesOf(Command)) {
    TCheckOptions options;
    options.Reader = Command.Reader;
    options.PathStyle = TPathStyle::Posix;
    options.NodeFile.DecimalSeparator = Command.DecimalSeparator;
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
      Out << "Zelvane " << BareNameOf(files.Input, TPathStyle::Posix) << " "
          << BareNameOf(files.NodeFile, TPathStyle::Posix) << std::endl;
    }
    try {
      const TCheckResults results = RunBoundaryCheck(files.Input, files.NodeFile, options);
      progress.reset();
      if (Command.Json) {
        Out << ResultJson(files.Input, files.NodeFile, results, Command.DecimalSeparator) << "\n";
      } else {
        Out << ResultTable(results, Command.DecimalSeparator);
      }
    } catch (const EReaderError& e) {
      progress.reset();
      Err << e.what() << "\n";
      if (!e.Detail().empty()) Err << e.Detail() << "\n";
      if (Command.Json) Out << ReaderErrorJson(files.Input, files.NodeFile, e.Code(), e.Detail()) << "\n";
      status = std::max<int>(status, ExitReaderError);
    } catch (const std::exception& e) {
      progress.reset();
      // A failure's own text may quote a field holding a NUL byte, which what() would cut off.
      const std::string message = FailureMessage(e);
      Err << MessageForDisplay(message) << "\n";
      if (Command.Json) Out << FailureJson(files.Input, files.NodeFile, message) << "\n";
      status = std::max<int>(status, ExitFailure);
    }
    Out.flush();
    first = false;
  }
  return status;
}

}  // namespace zelvane::cli
