// One open text file, read line by line through a fixed buffer, so that memory stays the same
// however long the file is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zelvane::reader {

class TLineFile {
 public:
  static constexpr std::size_t DefaultBufferSize = std::size_t{1} << 20;
  // Enough for the first read to see a whole byte order mark.
  static constexpr std::size_t MinBufferSize = 16;

  // Path is opened as given (relative to the working directory); see IsOpen and FailureReason.
  explicit TLineFile(const std::string& Path, std::size_t BufferSize = DefaultBufferSize);
  ~TLineFile();
  TLineFile(const TLineFile&) = delete;
  TLineFile& operator=(const TLineFile&) = delete;

  bool IsOpen() const { return File_ != nullptr; }
  // The system's reason why opening or reading failed.
  const std::string& FailureReason() const { return FailureReason_; }
  bool ReadFailed() const { return ReadFailed_; }

  const std::string& Path() const { return Path_; }
  // The file name without its folder, as messages name it.
  const std::string& Name() const { return Name_; }
  // 1-based number of the line NextLine gave last; 0 before the first.
  int64_t LineNumber() const { return LineNumber_; }

  // The next line without its LF or CR LF; valid until the next call. False at the end of the
  // file or when reading fails (ReadFailed tells which).
  bool NextLine(std::string_view& Line) {
    // Nothing buffered yet (the buffer comes with the first read) or all of it taken.
    if (Pos_ == Filled_) return NextLineAcrossRefill(Line);
    const char* begin = Buffer_.get() + Pos_;
    const void* newline = std::memchr(begin, '\n', Filled_ - Pos_);
    if (newline == nullptr) return NextLineAcrossRefill(Line);
    std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - begin);
    Pos_ += length + 1;
    Line = TrimCarriageReturn(begin, length);
    ++LineNumber_;
    return true;
  }

 private:
  static std::string_view TrimCarriageReturn(const char* Begin, std::size_t Length) {
    if (Length != 0 && Begin[Length - 1] == '\r') --Length;
    return {Begin, Length};
  }
  bool NextLineAcrossRefill(std::string_view& Line);
  // Moves the unread rest to the front and reads more; false when nothing more came.
  bool Refill();

  std::FILE* File_ = nullptr;
  std::string Path_;
  std::string Name_;
  std::string FailureReason_;
  std::unique_ptr<char[]> Buffer_;
  std::size_t Capacity_ = 0;
  std::size_t Pos_ = 0;
  std::size_t Filled_ = 0;
  int64_t LineNumber_ = 0;
  bool AtEnd_ = false;
  bool ReadFailed_ = false;
  bool FirstRead_ = true;
};

}  // namespace zelvane::reader
