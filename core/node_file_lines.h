// The lines of a node file: line ends, Ctrl-Z, and which lines are header lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "byte_search.h"
#include "node_file_reader.h"
#include "read_only_file.h"

namespace zelvane {

inline constexpr char LineFeed = '\n';
inline constexpr char CarriageReturn = '\r';
inline constexpr char EndOfFileMark = '\x1a';  // Ctrl-Z

// A header line starts with "#" or holds "|" or "---" anywhere.
inline bool IsHeaderText(std::string_view line) {
  return !line.empty() && (line.front() == '#' || line.find('|') != std::string_view::npos ||
                           line.find("---") != std::string_view::npos);
}

// Splits the file into lines and classifies them. Works on a large buffer: the searches for
// the rare characters that matter ("|", "---", carriage returns) run once over the buffer and
// are remembered, so that a plain data line costs one search for its line feed.
class TNodeFileLines {
 public:
  // BufferSize is the size of the blocks read; it only grows for a line longer than that.
  TNodeFileLines(TReadOnlyFile& File, const TNodeFileProgress& Progress,
                 std::size_t BufferSize = DefaultBufferSize)
      : File_(File), Progress_(Progress), Capacity_(BufferSize < 1 ? 1 : BufferSize),
        Buffer_(new char[Capacity_]) {}

  static constexpr std::size_t DefaultBufferSize = std::size_t{1} << 17;

  // Calls handle(std::string_view text, bool isHeader) for every line until it returns false
  // or the file ends. The text is valid during the call only.
  template <typename LineHandler>
  void Run(LineHandler&& handle) {
    for (;;) {
      const char* lineFeed = FindLineFeed(Pos_, End_);
      if (lineFeed == End_) {
        if (!AtEnd_) {
          Refill();
          continue;
        }
        // A last line without a line end; a line end at the very end gives no further line.
        if (Pos_ != End_) HandleSpan(Pos_, End_, handle);
        return;
      }
      if (!HandleSpan(Pos_, lineFeed, handle)) return;
      Pos_ = lineFeed + 1;
    }
  }

 private:
  template <typename LineHandler>
  bool HandleSpan(const char* begin, const char* end, LineHandler& handle) {
    if (NextCarriageReturn_ < begin) NextCarriageReturn_ = FindByte(begin, End_, CarriageReturn);
    const char* textEnd = end;
    if (NextCarriageReturn_ < end) {
      if (NextCarriageReturn_ != end - 1) return HandleWithCarriageReturns(begin, end, handle);
      textEnd = end - 1;  // the CR of a CR LF line end
    }
    const std::string_view line(begin, static_cast<std::size_t>(textEnd - begin));
    if (NextBar_ < begin) NextBar_ = FindByte(begin, End_, '|');
    if (NextTripleDash_ < begin) NextTripleDash_ = FindTripleDash(begin, End_);
    const bool isHeader = !line.empty() && (line.front() == '#' || NextBar_ < textEnd ||
                                            textEnd - NextTripleDash_ >= 3);
    return handle(line, isHeader);
  }

  // Carriage returns inside a line are dropped from its text, which may join "-" characters.
  template <typename LineHandler>
  bool HandleWithCarriageReturns(const char* begin, const char* end, LineHandler& handle) {
    Scratch_.clear();
    std::copy_if(begin, end, std::back_inserter(Scratch_),
                 [](char c) { return c != CarriageReturn; });
    return handle(std::string_view(Scratch_), IsHeaderText(Scratch_));
  }

  // Keeps the unfinished line, then reads the next block behind it. A line longer than the
  // buffer doubles it.
  void Refill() {
    const std::size_t kept = static_cast<std::size_t>(End_ - Pos_);
    if (kept == Capacity_) {
      std::unique_ptr<char[]> larger(new char[Capacity_ * 2]);
      std::memcpy(larger.get(), Pos_, kept);
      Buffer_ = std::move(larger);
      Capacity_ *= 2;
    } else if (kept != 0 && Pos_ != Buffer_.get()) {
      std::memmove(Buffer_.get(), Pos_, kept);
    }
    char* const fresh = Buffer_.get() + kept;
    const std::size_t got = File_.Read(fresh, Capacity_ - kept);
    BytesRead_ += got;
    Pos_ = Buffer_.get();
    End_ = fresh + got;
    if (got == 0) AtEnd_ = true;
    // Ctrl-Z ends the file: nothing from it on is read.
    const char* mark = FindByte(fresh, End_, EndOfFileMark);
    if (mark != End_) {
      End_ = mark;
      AtEnd_ = true;
    }
    NextCarriageReturn_ = FindByte(Pos_, End_, CarriageReturn);
    NextBar_ = FindByte(Pos_, End_, '|');
    NextTripleDash_ = FindTripleDash(Pos_, End_);
    if (Progress_) Progress_(BytesRead_, File_.SizeAtOpen());
  }

  TReadOnlyFile& File_;
  const TNodeFileProgress& Progress_;
  std::size_t Capacity_;
  std::unique_ptr<char[]> Buffer_;
  const char* Pos_ = nullptr;
  const char* End_ = nullptr;
  bool AtEnd_ = false;
  uint64_t BytesRead_ = 0;
  // First occurrence at or after the line last searched from, End_ when there is none in the
  // buffer; searched again once the current line has passed it.
  const char* NextCarriageReturn_ = nullptr;
  const char* NextBar_ = nullptr;
  const char* NextTripleDash_ = nullptr;
  std::string Scratch_;
};

}  // namespace zelvane
