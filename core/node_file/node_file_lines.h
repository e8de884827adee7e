// The lines of a node file: line ends, Ctrl-Z, and which lines are header lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "node_file/byte_search.h"
#include "node_file/node_file_reader.h"
#include "node_file/read_only_file.h"
#include "numbers/fortran_real.h"

namespace zelvane {

inline constexpr char LineFeed = '\n';
inline constexpr char CarriageReturn = '\r';
inline constexpr char EndOfFileMark = '\x1a';  // Ctrl-Z

// A header line starts with "#" or holds "|" or "---" anywhere.
inline bool IsHeaderText(std::string_view line) {
  return !line.empty() && (line.front() == '#' || line.find('|') != std::string_view::npos ||
                           line.find("---") != std::string_view::npos);
}

// The line [begin, end) with its carriage returns dropped in the buffer itself. The room they
// leave holds carriage returns again, so that the line reads the same when it is looked at
// once more (TNodeFileLines::CurrentLine). Rare, and so kept out of the loop over the lines.
std::string_view WithoutCarriageReturns(char* begin, char* end, bool& isHeader);

// Tells the text of each line of a buffer and whether it is a header line. The searches for
// the rare characters that matter ("|", "---", carriage returns) run once over the buffer and
// are remembered, so that a plain data line costs next to nothing beyond its line feed.
class TLineClassifier {
 public:
  // Starts on the buffer [begin, end); the lines asked about afterwards lie in it, in order.
  void Reset(char* begin, char* end) {
    End_ = end;
    NextCarriageReturn_ = FindByte(begin, end, CarriageReturn);
    NextBar_ = FindByte(begin, end, '|');
    NextTripleDash_ = FindTripleDash(begin, end);
  }

  // The line [begin, end), end being its line feed or the end of the file. Carriage returns
  // inside a line are dropped from its text (in the buffer itself), which may join "-"
  // characters; the CR of a CR LF line end is left out.
  std::string_view Line(char* begin, char* end, bool& isHeader) {
    if (NextCarriageReturn_ < begin) NextCarriageReturn_ = FindByte(begin, End_, CarriageReturn);
    const char* textEnd = end;
    if (NextCarriageReturn_ < end) {
      if (NextCarriageReturn_ != end - 1) return WithoutCarriageReturns(begin, end, isHeader);
      textEnd = end - 1;
    }
    const std::string_view line(begin, static_cast<std::size_t>(textEnd - begin));
    if (NextBar_ < begin) NextBar_ = FindByte(begin, End_, '|');
    if (NextTripleDash_ < begin) NextTripleDash_ = FindTripleDash(begin, End_);
    isHeader = !line.empty() &&
               (line.front() == '#' || NextBar_ < textEnd || textEnd - NextTripleDash_ >= 3);
    return line;
  }

 private:
  const char* End_ = nullptr;
  // First occurrence at or after the line last searched from, End_ when there is none in the
  // buffer; searched again once the lines have passed it.
  const char* NextCarriageReturn_ = nullptr;
  const char* NextBar_ = nullptr;
  const char* NextTripleDash_ = nullptr;
};

// Splits the file into lines as it reads it, front to back, in blocks.
class TNodeFileLines {
 public:
  // BufferSize is the size of the blocks read; it only grows for a line longer than that.
  TNodeFileLines(TReadOnlyFile& File, const TNodeFileProgress& Progress,
                 std::size_t BufferSize = DefaultBufferSize)
      : File_(File), Progress_(Progress), Capacity_(BufferSize < 1 ? 1 : BufferSize),
        Buffer_(WithRoomBehind(Capacity_)) {}

  static constexpr std::size_t DefaultBufferSize = std::size_t{1} << 17;

  // Ends the reading with ECheckCancelled once Cancel is set, looked at before each block.
  void StopWhen(const std::atomic<bool>* Cancel) { Cancel_ = Cancel; }

  // Calls handle(std::string_view text, bool isHeader) for every line until it returns false
  // or the file ends. The text is valid during the call only.
  template <typename LineHandler>
  void Run(LineHandler&& handle) {
    bool isHeader = false;
    for (;;) {
      char* lineFeed = FindLineFeed(Pos_, End_);
      if (lineFeed == End_) {
        if (!AtEnd_) {
          Refill();
          continue;
        }
        // A last line without a line end; a line end at the very end gives no further line.
        if (Pos_ != End_) {
          const std::string_view text = Lines_.Line(Pos_, End_, isHeader);
          handle(text, isHeader);
        }
        return;
      }
      const std::string_view text = Lines_.Line(Pos_, lineFeed, isHeader);
      if (!handle(text, isHeader)) return;
      Pos_ = lineFeed + 1;
    }
  }

  // The line the last call of handle was given, while Run is in it or has left it by an
  // exception: its text up to its line feed, without the carriage returns it was given
  // without.
  std::string_view CurrentLine() const {
    const char* end = FindLineFeed(Pos_, End_);
    while (end > Pos_ && end[-1] == CarriageReturn) --end;
    return {Pos_, static_cast<std::size_t>(end - Pos_)};
  }

 private:
  // A buffer of Size bytes and the room that the field check reads into behind them.
  static std::unique_ptr<char[]> WithRoomBehind(std::size_t Size) {
    return std::unique_ptr<char[]>(new char[Size + PlainFieldReadBytes]());
  }

  // Keeps the unfinished line, then reads the next block behind it. A line longer than the
  // buffer doubles it.
  void Refill() {
    StopIfCancelled(Cancel_);
    const std::size_t kept = static_cast<std::size_t>(End_ - Pos_);
    if (kept == Capacity_) {
      std::unique_ptr<char[]> larger = WithRoomBehind(Capacity_ * 2);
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
    char* mark = FindByte(fresh, End_, EndOfFileMark);
    if (mark != End_) {
      End_ = mark;
      AtEnd_ = true;
    }
    Lines_.Reset(Pos_, End_);
    if (Progress_) Progress_(BytesRead_, File_.SizeAtOpen());
  }

  TReadOnlyFile& File_;
  const TNodeFileProgress& Progress_;
  std::size_t Capacity_;
  std::unique_ptr<char[]> Buffer_;
  char* Pos_ = nullptr;
  char* End_ = nullptr;
  bool AtEnd_ = false;
  uint64_t BytesRead_ = 0;
  TLineClassifier Lines_;
  const std::atomic<bool>* Cancel_ = nullptr;
};

}  // namespace zelvane
