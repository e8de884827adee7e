/*
 * Answers the boundary check's reading calls from a setup held in memory and notes the calls as
 * they come. Setup and Record are shared by the whole process without a lock: ResetFakeReader
 * replaces both, so it has to run before the check, and the record has to be looked at before the
 * next reset. ProcessHasFileOpen uses neither and asks the operating system.
 */
#include "fake_boundary_reader.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>

#include "text/file_names.h"
#endif

namespace zelvane::testing {
namespace {

TFakeReaderSetup Setup;
TFakeReaderRecord Record;

// -1000 stands for the list's length, so a test can also hand out a wrong count: 0 stays 0 even
// with three entries.
int32_t CountOr(int32_t Count, std::size_t Length) {
  return Count != -1000 ? Count : static_cast<int32_t>(Length);
}

reader::TInputReading FakeReadInputFile(const std::string& InputFile) {
  Record.Calls.push_back("ReadInputFile " + InputFile);
  std::error_code ec;
  Record.WorkingDirectoryAtReading = std::filesystem::current_path(ec).string();
  reader::TInputReading reading;
  reading.ErrorCode = Setup.ErrorCode;
  reading.Account = Setup.LastError;
  reader::TDatasetCounts& counts = reading.Input.Counts;
  counts.NN = Setup.NodeCount;
  counts.NE = Setup.SecondCount;
  counts.NPBC = CountOr(Setup.PresCount, Setup.PresNodes.size());
  counts.NUBC = CountOr(Setup.ConcCount, Setup.ConcNodes.size());
  for (const TSpecPresNode& entry : Setup.PresNodes)
    reading.Input.Pressures.push_back({entry.NodeIndex, entry.Pressure, entry.SecondValue});
  for (const TSpecConcNode& entry : Setup.ConcNodes)
    reading.Input.Concentrations.push_back({entry.NodeIndex, entry.Concentration});
  return reading;
}

reader::TRunControl FakeRunControl(const std::string& InputFile) {
  Record.Calls.push_back("ReadRunControl " + InputFile);
  return Setup.RunControl;
}

const TBoundaryReaderApi Api{FakeReadInputFile, FakeRunControl};

}  // namespace

void ResetFakeReader(TFakeReaderSetup NewSetup) {
  Setup = std::move(NewSetup);
  Record = {};
}

// Refers to the live record, so later calls show in it and a reset empties it.
const TFakeReaderRecord& FakeReaderRecord() { return Record; }
const TBoundaryReaderApi& FakeReader() { return Api; }

bool ProcessHasFileOpen(const std::string& Path) {
#ifdef _WIN32
  // A handle that shares the file with nobody cannot be had while any other is open.
  const HANDLE alone = ::CreateFileW(reader::WideFileName(Path).c_str(), GENERIC_READ, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (alone != INVALID_HANDLE_VALUE) {
    ::CloseHandle(alone);
    return false;
  }
  return ::GetLastError() == ERROR_SHARING_VIOLATION;
#else
  std::error_code ec;
  // The links under /proc/self/fd give resolved absolute paths, so Path is resolved before it is
  // compared.
  const auto wanted = std::filesystem::weakly_canonical(Path, ec);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code linkError;
    const auto target = std::filesystem::read_symlink(entry.path(), linkError);
    if (!linkError && target == wanted) return true;
  }
  return false;
#endif
}

}  // namespace zelvane::testing
