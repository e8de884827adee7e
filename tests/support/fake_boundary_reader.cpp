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
std::string WatchedFile;

void FakeInitialize(int32_t* NodeCount, int32_t* SecondCount, int32_t* PresNodeCount,
                    int32_t* ConcNodeCount, int32_t* ErrorCode, const char* FileName,
                    int32_t FileNameLength) {
  Record.Calls.push_back("initialize " + std::string(FileName) + " " +
                         std::to_string(FileNameLength));
  std::error_code ec;
  Record.WorkingDirectoryAtInitialize = std::filesystem::current_path(ec).string();
  *NodeCount = Setup.NodeCount;
  *SecondCount = Setup.SecondCount;
  *PresNodeCount = Setup.PresCount != -1000 ? Setup.PresCount
                                            : static_cast<int32_t>(Setup.PresNodes.size());
  *ConcNodeCount = Setup.ConcCount != -1000 ? Setup.ConcCount
                                            : static_cast<int32_t>(Setup.ConcNodes.size());
  *ErrorCode = Setup.ErrorCode;
}

void FakeGetPres(const int32_t* Index, int32_t* NodeIndex, double* Pressure, double* Second) {
  Record.Calls.push_back("getspecpresnodenumber " + std::to_string(*Index));
  const auto i = static_cast<std::size_t>(*Index);
  const TSpecPresNode entry = i < Setup.PresNodes.size() ? Setup.PresNodes[i] : TSpecPresNode{-1, 0, 0};
  *NodeIndex = entry.NodeIndex;
  *Pressure = entry.Pressure;
  *Second = entry.SecondValue;
}

void FakeGetConc(const int32_t* Index, int32_t* NodeIndex, double* Concentration) {
  Record.Calls.push_back("getspecconcnodenumber " + std::to_string(*Index));
  const auto i = static_cast<std::size_t>(*Index);
  const TSpecConcNode entry = i < Setup.ConcNodes.size() ? Setup.ConcNodes[i] : TSpecConcNode{-1, 0};
  *NodeIndex = entry.NodeIndex;
  *Concentration = entry.Concentration;
}

void FakeClose() {
  Record.Calls.push_back("close_file");
  if (!WatchedFile.empty()) Record.WatchedFileOpenAtClose = ProcessHasFileOpen(WatchedFile);
}

const char* FakeLastError() { return Setup.LastError.c_str(); }

reader::TRunControl FakeRunControl(const std::string&) { return Setup.RunControl; }

const TBoundaryReaderApi Api{FakeInitialize, FakeGetPres,   FakeGetConc,
                             FakeClose,      FakeLastError, FakeRunControl};

}  // namespace

void ResetFakeReader(TFakeReaderSetup NewSetup, std::string NewWatchedFile) {
  Setup = std::move(NewSetup);
  Record = {};
  WatchedFile = std::move(NewWatchedFile);
}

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
