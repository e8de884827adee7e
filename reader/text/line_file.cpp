#include "text/line_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "text/file_names.h"

namespace zelvane::reader {

namespace {

std::string ReasonForErrno(int Error) { return std::generic_category().message(Error); }

}  // namespace

TLineFile::TLineFile(const std::string& Path, std::size_t BufferSize)
    : Path_(Path),
      Name_(FileNameOf(SystemPathOf(Path).filename())),
      Capacity_(BufferSize < MinBufferSize ? MinBufferSize : BufferSize) {
  // The system takes a name only up to a NUL byte: a name that holds one would open another
  // file than the one named.
  if (Path.find('\0') != std::string::npos) {
    FailureReason_ = "its name holds a NUL character";
    return;
  }
  // A pipe or a device named by mistake would block the open or never end: only a regular file
  // is read. What cannot be looked at is left to the open, which says why.
  std::error_code statusError;
  const std::filesystem::file_type type = std::filesystem::status(SystemPathOf(Path), statusError).type();
  if (!statusError && type != std::filesystem::file_type::regular) {
    FailureReason_ = type == std::filesystem::file_type::directory ? ReasonForErrno(EISDIR)
                                                                    : "not a regular file";
    return;
  }
  errno = 0;
  File_ = OpenForReading(Path);
  if (File_ == nullptr) {
    FailureReason_ = ReasonForErrno(errno != 0 ? errno : ENOENT);
    return;
  }
  // Our own buffer is the only one: the stream's would copy every byte once more.
  std::setvbuf(File_, nullptr, _IONBF, 0);
}

TLineFile::~TLineFile() {
  if (File_ != nullptr) std::fclose(File_);
}

bool TLineFile::Refill() {
  if (AtEnd_) return false;
  // Taken at the first read, so that the files of a run opened ahead of their reading (to say
  // in the file list's order which cannot be opened) hold no memory until then.
  if (!Buffer_) Buffer_ = std::make_unique_for_overwrite<char[]>(Capacity_);
  std::size_t rest = Filled_ - Pos_;
  if (Pos_ != 0 && rest != 0) std::memmove(Buffer_.get(), Buffer_.get() + Pos_, rest);
  Pos_ = 0;
  Filled_ = rest;
  if (Filled_ == Capacity_) {
    // One line longer than the buffer: only such a line makes it grow.
    auto larger = std::make_unique_for_overwrite<char[]>(Capacity_ * 2);
    std::memcpy(larger.get(), Buffer_.get(), Filled_);
    Buffer_ = std::move(larger);
    Capacity_ *= 2;
  }
  errno = 0;
  std::size_t got = std::fread(Buffer_.get() + Filled_, 1, Capacity_ - Filled_, File_);
  if (got == 0) {
    AtEnd_ = true;
    if (std::ferror(File_)) {
      ReadFailed_ = true;
      FailureReason_ = ReasonForErrno(errno != 0 ? errno : EIO);
    }
    return false;
  }
  if (FirstRead_) {
    FirstRead_ = false;
    // Editors on Windows may start a file with a UTF-8 byte order mark; it is no part of
    // the first line.
    if (got >= 3 && std::memcmp(Buffer_.get(), "\xEF\xBB\xBF", 3) == 0) Pos_ = 3;
  }
  Filled_ += got;
  return true;
}

bool TLineFile::NextLineAcrossRefill(std::string_view& Line) {
  if (File_ == nullptr || ReadFailed_) return false;
  for (;;) {
    std::size_t searched = Filled_ - Pos_;
    if (!Refill()) break;
    const char* begin = Buffer_.get() + Pos_;
    const void* newline = std::memchr(begin + searched, '\n', Filled_ - Pos_ - searched);
    if (newline != nullptr) {
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - begin);
      Pos_ += length + 1;
      Line = TrimCarriageReturn(begin, length);
      ++LineNumber_;
      return true;
    }
  }
  if (ReadFailed_ || Pos_ == Filled_) return false;
  // The last line has no line end.
  Line = TrimCarriageReturn(Buffer_.get() + Pos_, Filled_ - Pos_);
  Pos_ = Filled_;
  ++LineNumber_;
  return true;
}

}  // namespace zelvane::reader
