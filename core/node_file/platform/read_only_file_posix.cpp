#include "node_file/platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "check_errors.h"

namespace zelvane {
namespace {

[[noreturn]] void FailWithErrno(int ErrnoValue) {
  throw ECheckFailure(IoErrorMessageForErrno(ErrnoValue));
}

// Refuses the file while another process has it open for writing, as a share mode of
// "readers only" would. A read lease is refused exactly then; it is given back at once so
// that no writer is ever held up. Where leases are not available the check is skipped.
bool HeldOpenForWriting(int Fd) {
#if defined(F_SETLEASE)
  if (fcntl(Fd, F_SETLEASE, F_RDLCK) == 0) {
    fcntl(Fd, F_SETLEASE, F_UNLCK);
    return false;
  }
  return errno == EAGAIN;
#else
  (void)Fd;
  return false;
#endif
}

}  // namespace

TReadOnlyFile::TReadOnlyFile(const std::string& FileName) {
  // Non-blocking so that a FIFO given by mistake cannot hang the open; it is refused below.
  Fd_ = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Fd_ < 0) FailWithErrno(errno);
  try {
    struct stat info {};
    if (::fstat(Fd_, &info) != 0) FailWithErrno(errno);
    // A folder, a device or a pipe is no node file: reading one would give garbage or never end.
    if (S_ISDIR(info.st_mode)) FailWithErrno(EISDIR);
    if (!S_ISREG(info.st_mode)) FailWithErrno(EACCES);
    Size_ = static_cast<uint64_t>(info.st_size);
    if (HeldOpenForWriting(Fd_)) throw ECheckFailure(IoErrorMessage(IoSharingViolation));
    ::fcntl(Fd_, F_SETFL, ::fcntl(Fd_, F_GETFL) & ~O_NONBLOCK);
#if defined(POSIX_FADV_SEQUENTIAL)
    ::posix_fadvise(Fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  } catch (...) {
    ::close(Fd_);
    Fd_ = -1;
    throw;
  }
}

TReadOnlyFile::~TReadOnlyFile() {
  if (Fd_ >= 0) ::close(Fd_);
}

std::size_t TReadOnlyFile::Read(char* Buffer, std::size_t Size) {
  Size = Within(Position_, Size);
  if (Size == 0) return 0;
  for (;;) {
    const ssize_t n = ::read(Fd_, Buffer, Size);
    if (n >= 0) {
      Position_ += static_cast<uint64_t>(n);
      return static_cast<std::size_t>(n);
    }
    if (errno != EINTR) FailWithErrno(errno);
  }
}

std::size_t TReadOnlyFile::ReadAt(uint64_t Offset, char* Buffer, std::size_t Size) {
  Size = Within(Offset, Size);
  std::size_t done = 0;
  while (done < Size) {
    const ssize_t n = ::pread(Fd_, Buffer + done, Size - done, static_cast<off_t>(Offset + done));
    if (n == 0) break;
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      FailWithErrno(errno);
    }
  }
  return done;
}

void TReadOnlyFile::EndAt(uint64_t End) { End_ = std::min(End, Size_); }

}  // namespace zelvane
