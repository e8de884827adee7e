// A node file opened for reading, shared with readers only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zelvane {

class TReadOnlyFile {
 public:
  // Opens FileName. Fails with ECheckFailure carrying the input/output error text: "File not
  // found", "File access denied" (also for a folder or anything but a regular file), "I/O error
  // 32" while another process holds the file open for writing, and so on.
  explicit TReadOnlyFile(const std::string& FileName);
  ~TReadOnlyFile();
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  // Reads up to Size bytes into Buffer; 0 at the end of the file. Fails like the open.
  std::size_t Read(char* Buffer, std::size_t Size);
  // Reads up to Size bytes from Offset on, leaving the position Read uses alone: fewer only
  // at the end of the file. Several threads may call it at once. Fails like the open.
  std::size_t ReadAt(uint64_t Offset, char* Buffer, std::size_t Size);
  uint64_t SizeAtOpen() const { return Size_; }
  // From now on the file ends at End (at most its size): Read and ReadAt give nothing past it.
  void EndAt(uint64_t End);

 private:
  // Size cut so that a read from Offset stays before End_.
  std::size_t Within(uint64_t Offset, std::size_t Size) const {
    return Offset >= End_ ? 0 : static_cast<std::size_t>(std::min<uint64_t>(Size, End_ - Offset));
  }

#ifdef _WIN32
  void* Handle_ = nullptr;
#else
  int Fd_ = -1;
#endif
  uint64_t Position_ = 0;  // where Read goes on
  uint64_t Size_ = 0;
  uint64_t End_ = UINT64_MAX;
};

}  // namespace zelvane
