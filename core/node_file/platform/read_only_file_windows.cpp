#include "node_file/platform/read_only_file.h"

#include <windows.h>

#include <algorithm>

#include "check_errors.h"
#include "text/file_names.h"

namespace zelvane {
namespace {

// The input/output error numbers are the system's own error codes, as the texts expect:
// ERROR_FILE_NOT_FOUND is 2 ("File not found"), ERROR_SHARING_VIOLATION 32 ("I/O error 32").
[[noreturn]] void FailWithLastError() {
  throw ECheckFailure(IoErrorMessage(static_cast<int>(::GetLastError())));
}

// ReadFile takes at most a DWORD's worth at once.
constexpr std::size_t LargestRead = std::size_t{1} << 30;

}  // namespace

TReadOnlyFile::TReadOnlyFile(const std::string& FileName) {
  // Shared with readers only: the open fails with a sharing violation while another program
  // has the file open for writing, and no program can open it for writing while we read.
  const HANDLE handle =
      ::CreateFileW(reader::WideFileName(FileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                    nullptr);
  // A folder cannot be opened this way at all: the system answers ERROR_ACCESS_DENIED.
  if (handle == INVALID_HANDLE_VALUE) FailWithLastError();
  Handle_ = handle;
  // A device or a pipe is no node file: reading one would give garbage or never end.
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    Handle_ = nullptr;
    throw ECheckFailure(IoErrorMessage(IoAccessDenied));
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle, &size)) {
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    Handle_ = nullptr;
    throw ECheckFailure(IoErrorMessage(static_cast<int>(error)));
  }
  Size_ = static_cast<uint64_t>(size.QuadPart);
}

TReadOnlyFile::~TReadOnlyFile() {
  if (Handle_ != nullptr) ::CloseHandle(static_cast<HANDLE>(Handle_));
}

std::size_t TReadOnlyFile::Read(char* Buffer, std::size_t Size) {
  const std::size_t done = ReadAt(Position_, Buffer, Size);
  Position_ += done;
  return done;
}

std::size_t TReadOnlyFile::ReadAt(uint64_t Offset, char* Buffer, std::size_t Size) {
  Size = Within(Offset, Size);
  std::size_t done = 0;
  while (done < Size) {
    // Each read names its offset, so that threads reading at once never move a shared position.
    OVERLAPPED at{};
    const uint64_t offset = Offset + done;
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD wanted = static_cast<DWORD>(std::min(Size - done, LargestRead));
    DWORD got = 0;
    if (!::ReadFile(static_cast<HANDLE>(Handle_), Buffer + done, wanted, &got, &at)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      FailWithLastError();
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

void TReadOnlyFile::EndAt(uint64_t End) { End_ = std::min(End, Size_); }

}  // namespace zelvane
