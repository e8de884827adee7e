/*
 * Replaces a file's content as a whole: the text goes to a temporary file beside the target, is
 * flushed to disk and is then renamed over the target, so that a failed write leaves the old
 * content in place. Each platform has its own ReplaceFileOnce for one attempt, and
 * ReplaceFileContent repeats it under a new name while the temporary name is taken. An empty
 * result means success; otherwise it is the system's reason.
 */
#include "replace_file.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>

#include "text/file_names.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelvane::report {
namespace {

// A name beside FileName that no other writer of the same file picks at the same time.
std::string TemporaryNameBeside(const std::string& FileName, unsigned Attempt) {
  // Separates threads of one process, as the process number separates processes. With process 412,
  // a first name for a.html is a.html.~412-0-0 and its retry, if no other call comes between,
  // a.html.~412-1-1.
  static std::atomic<unsigned> written{0};
#ifdef _WIN32
  const unsigned long process = ::GetCurrentProcessId();
#else
  const unsigned long process = static_cast<unsigned long>(::getpid());
#endif
  return FileName + ".~" + std::to_string(process) + "-" + std::to_string(written++) + "-" +
         std::to_string(Attempt);
}

#ifdef _WIN32

std::string SystemReason(DWORD Code) {
  wchar_t* text = nullptr;
  // The system allocates the text and stores its address through the cast pointer, hence the
  // LocalFree below. Inserts such as %1 stay as they are, since no arguments are passed for them.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(Code);
  if (text != nullptr) ::LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                             reason.back() == L'.' || reason.back() == L' '))
    reason.pop_back();
  return reader::Utf8Of(reason);
}

std::string ReplaceFileOnce(const std::string& FileName, const std::string& Temporary,
                            std::string_view Text, bool& NameTaken) {
  const std::wstring temporary = reader::WideFileName(Temporary);
  // CREATE_NEW fails when the name exists, so another writer's temporary file is never
  // overwritten.
  const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    NameTaken = code == ERROR_FILE_EXISTS;
    return SystemReason(code);
  }
  DWORD code = 0;
  for (std::size_t done = 0; done < Text.size() && code == 0;) {
    // WriteFile takes a 32-bit length, so long text goes in pieces of at most 1 GiB: 2.5 GiB takes
    // three calls if each writes its whole piece.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(Text.size() - done, 1u << 30));
    DWORD wrote = 0;
    if (!::WriteFile(file, Text.data() + done, chunk, &wrote, nullptr)) code = ::GetLastError();
    done += wrote;
  }
  if (code == 0 && !::FlushFileBuffers(file)) code = ::GetLastError();
  ::CloseHandle(file);
  // The handle has to be closed by now: it was opened without sharing, which would block the move.
  if (code == 0 && !::MoveFileExW(temporary.c_str(), reader::WideFileName(FileName).c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    code = ::GetLastError();
  if (code == 0) return {};
  ::DeleteFileW(temporary.c_str());
  return SystemReason(code);
}

#else

std::string ReplaceFileOnce(const std::string& FileName, const std::string& Temporary,
                            std::string_view Text, bool& NameTaken) {
  // A page that replaces another keeps who may read it; a new one gets what the user's mask
  // gives new files.
  mode_t mode = 0;
  struct stat existing {};
  if (::stat(FileName.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // Readable by the user alone until fchmod below sets the final mode, which the umask does not
  // cut down. O_EXCL makes an existing name an error.
  const int file = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) {
    NameTaken = errno == EEXIST;
    return std::strerror(errno);
  }
  int error = 0;
  for (std::size_t done = 0; done < Text.size() && error == 0;) {
    const ssize_t wrote = ::write(file, Text.data() + done, Text.size() - done);
    // An interrupted write is no error: done stays as it is and the loop writes the same rest
    // again.
    if (wrote < 0 && errno != EINTR) error = errno;
    if (wrote > 0) done += static_cast<std::size_t>(wrote);
  }
  if (error == 0 && ::fchmod(file, mode) != 0) error = errno;
  // Flushed before the rename, so that a crash does not leave the target's name on content that
  // never reached the disk.
  if (error == 0 && ::fsync(file) != 0) error = errno;
  // The file is closed even after an error, and the first error is the one kept.
  if (::close(file) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(Temporary.c_str(), FileName.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(Temporary.c_str());
  return std::strerror(error);
}

#endif

}  // namespace

std::string ReplaceFileContent(const std::string& FileName, std::string_view Text) {
  for (unsigned attempt = 0;; ++attempt) {
    bool nameTaken = false;
    std::string reason =
        ReplaceFileOnce(FileName, TemporaryNameBeside(FileName, attempt), Text, nameTaken);
    // Only a taken name is worth another try; success and other failures return at once. Attempts
    // 0 to 100 make at most 101 tries.
    if (!nameTaken || attempt == 100) return reason;
  }
}

}  // namespace zelvane::report
