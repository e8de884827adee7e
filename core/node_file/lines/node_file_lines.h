// The lines of a node file: line ends, Ctrl-Z, and which lines are header lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "node_file/lines/byte_search.h"
#include "node_file/pass/node_file_reader.h"
#include "node_file/platform/read_only_file.h"
#include "numbers/fortran_real.h"

namespace zelvane {

inline constexpr char LineFeed = '\n';
inline constexpr char CarriageReturn = '\r';
inline constexpr char EndOfFileMark = '\x1a';  // Ctrl-Z

// A header line starts with "#" or holds "|" or "---" anywhere.
inline bool IsHeaderText(std::string_view Line) {
  return !Line.empty() && (Line.front() == '#' || Line.find('|') != std::string_view::npos ||
                           Line.find("---") != std::string_view::npos);
}

// Tells the text of each line of a buffer and whether it is a header line. One search over
// the buffer finds where the bytes that matter stand ("|", "-" pairs, carriage returns) and is
// remembered, so that a line without them costs next to nothing beyond its line feed; only a
// line that holds one is looked at closely.
class TLineClassifier {
 public:
  // Starts on the buffer [begin, end); the lines asked about afterwards lie in it, in order.
  void Reset(char* Begin, char* End) {
    End_ = End;
    NextRare_ = FindHeaderOrCarriageReturnByte(Begin, End);
    LastStripped_ = {};
  }

  // The line [begin, end), end being its line feed or the end of the file. Carriage returns
  // inside a line are dropped from its text (in the buffer itself), which may join "-"
  // characters; the CR of a CR LF line end is left out.
  std::string_view Line(char* Begin, char* End, bool& IsHeader) {
    if (NextRare_ < Begin) NextRare_ = FindHeaderOrCarriageReturnByte(Begin, End_);
    if (NextRare_ < End) {
      // A CR LF line end alone leaves the rest of the line plain.
      if (NextRare_ != End - 1 || *NextRare_ != CarriageReturn)
        return RareLine(Begin, End, IsHeader);
      --End;
    }
    IsHeader = Begin != End && *Begin == '#';
    return {Begin, static_cast<std::size_t>(End - Begin)};
  }

  // The last line of the buffer whose carriage returns inside it were dropped: its text no
  // longer reaches its line feed.
  std::string_view LastStripped() const { return LastStripped_; }

 private:
  // Out of the loop over the lines, which it would slow down.
  [[gnu::noinline]] std::string_view RareLine(char* Begin, char* End, bool& IsHeader) {
    const char* textEnd = End;
    if (const char* carriageReturn = FindByte(Begin, End, CarriageReturn); carriageReturn != End) {
      if (carriageReturn != End - 1) {
        const std::string_view stripped(
            Begin, static_cast<std::size_t>(std::remove(Begin, End, CarriageReturn) - Begin));
        IsHeader = IsHeaderText(stripped);
        LastStripped_ = stripped;
        return stripped;
      }
      textEnd = End - 1;
    }
    const std::string_view line(Begin, static_cast<std::size_t>(textEnd - Begin));
    IsHeader = IsHeaderText(line);
    return line;
  }

  const char* End_ = nullptr;
  std::string_view LastStripped_;
  // At or before the first byte at or after the line last searched from that may make a line
  // a header line or hold a carriage return; End_ when there is none in the buffer. Searched
  // again once the lines have passed it.
  const char* NextRare_ = nullptr;
};

// How many characters of a data line the pass reads (where its last field ends).
using TDataLineLength = std::function<std::size_t()>;

// Where a data line longer than the buffer of TNodeFileLines ended.
struct TLongLineEnd {
  bool DataLine;     // false: a header line, which is to be read again whole
  std::size_t Kept;  // the characters of its text kept at the buffer's start
  uint64_t End;      // where it ends in the file: its line feed, or the file's end
  bool FileEnds;     // the file (or a Ctrl-Z) ended it
};

// Reads the line that starts at Start in File to its end, in blocks through Buffer (Capacity
// bytes, more than Keep), and keeps the first Keep characters of its text at the buffer's
// start, the rest of it only looked through for what makes a header line. A line may run for
// gigabytes: Cancel is looked at and Progress told at each block.
TLongLineEnd ReadLongLine(TReadOnlyFile& File, uint64_t Start, char* Buffer, std::size_t Capacity,
                          std::size_t Keep, const TNodeFileProgress& Progress,
                          const std::atomic<bool>* Cancel);

// Splits the file into lines as it reads it, front to back, in blocks.
class TNodeFileLines {
 public:
  // BufferSize is the size of the blocks read. A line longer than that grows the buffer when
  // it is a header line or DataLineLength is empty; a longer data line is read on to its end
  // in blocks, and only its first DataLineLength() characters are kept.
  TNodeFileLines(TReadOnlyFile& File, const TNodeFileProgress& Progress,
                 std::size_t BufferSize = DefaultBufferSize, TDataLineLength DataLineLength = {})
      : File_(File), Progress_(Progress), LongLineProgress_(&Progress),
        Capacity_(BufferSize < 1 ? 1 : BufferSize),
        Buffer_(WithRoomBehind(Capacity_)), Pos_(Buffer_.get()), End_(Pos_) {
    if (DataLineLength)
      DataLineLength_ = std::make_unique<const TDataLineLength>(std::move(DataLineLength));
  }

  static constexpr std::size_t DefaultBufferSize = std::size_t{1} << 17;

  // Ends the reading with ECheckCancelled once Cancel is set, looked at before each block.
  void StopWhen(const std::atomic<bool>* Cancel) { Cancel_ = Cancel; }

  // Tells the progress through a data line longer than the buffer to Progress rather than to
  // the one of the blocks: a reader that tells the progress of its blocks itself still has a
  // line of gigabytes told as it is read.
  void TellLongLinesTo(const TNodeFileProgress& Progress) { LongLineProgress_ = &Progress; }

  // Calls Handle(std::string_view Text, bool IsHeader) for every line until it returns false
  // or the file ends. The text is valid during the call only, and lies in a buffer with
  // PlainFieldReadBytes bytes of room behind it.
  template <typename LineHandler>
  void Run(LineHandler&& Handle) {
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
          Handle(text, isHeader);
        }
        return;
      }
      const std::string_view text = Lines_.Line(Pos_, lineFeed, isHeader);
      if (!Handle(text, isHeader)) return;
      Pos_ = lineFeed + 1;
    }
  }

  // Calls handle for the lines that start from From, a line start, to before Stop, the last of
  // them read to its end however far past Stop it runs; false once handle has returned false.
  // Goes on from the buffer where the last call ended at From.
  template <typename LineHandler>
  bool RunRange(uint64_t From, uint64_t Stop, LineHandler&& Handle) {
    if (From != OffsetOf(Pos_)) {
      Pos_ = End_ = Buffer_.get();
      BufferOffset_ = Next_ = From;
      AtEnd_ = false;
    }
    if (From >= Stop) return true;
    bool isHeader = false;
    for (;;) {
      char* lineFeed = FindLineFeed(Pos_, End_);
      if (lineFeed == End_) {
        if (!AtEnd_) {
          Refill();
          continue;
        }
        if (Pos_ != End_) {
          const std::string_view text = Lines_.Line(Pos_, End_, isHeader);
          if (!Handle(text, isHeader)) return false;
          Pos_ = End_;
        }
        return true;
      }
      const std::string_view text = Lines_.Line(Pos_, lineFeed, isHeader);
      if (!Handle(text, isHeader)) return false;
      Pos_ = lineFeed + 1;
      if (OffsetOf(Pos_) >= Stop) return true;
    }
  }

  // Where the lines read so far end in the file (behind the last line's line feed), and
  // whether the file (or a Ctrl-Z) ended there.
  uint64_t LinesEnd() const { return OffsetOf(Pos_); }
  bool FileEnded() const { return AtEnd_ && Pos_ == End_; }

  // The line the last call of handle was given, while Run is in it or has left it by an
  // exception.
  std::string_view CurrentLine() const {
    if (const std::string_view stripped = Lines_.LastStripped(); stripped.data() == Pos_)
      return stripped;
    const char* end = FindLineFeed(Pos_, End_);
    while (end > Pos_ && end[-1] == CarriageReturn) --end;
    return {Pos_, static_cast<std::size_t>(end - Pos_)};
  }

 private:
  // A buffer of Size bytes and the room that the field check reads into behind them.
  static std::unique_ptr<char[]> WithRoomBehind(std::size_t Size) {
    return std::unique_ptr<char[]>(new char[Size + PlainFieldReadBytes]());
  }

  uint64_t OffsetOf(const char* P) const {
    return BufferOffset_ + static_cast<uint64_t>(P - Buffer_.get());
  }

  // Keeps the unfinished line, then reads the next block behind it. A line longer than the
  // buffer doubles it, unless it is a data line that is read in parts.
  void Refill() {
    StopIfCancelled(Cancel_);
    std::size_t kept = static_cast<std::size_t>(End_ - Pos_);
    if (kept == Capacity_ && DataLineLength_ && BufferOffset_ != WholeLineFrom_ &&
        TakeLongDataLine())
      return;
    kept = static_cast<std::size_t>(End_ - Pos_);
    if (kept == Capacity_) {
      // Only the bytes behind the data need to be set: a line of gigabytes takes no more
      // memory than it fills.
      std::unique_ptr<char[]> larger(new char[Capacity_ * 2 + PlainFieldReadBytes]);
      std::memcpy(larger.get(), Pos_, kept);
      Buffer_ = std::move(larger);
      Capacity_ *= 2;
    } else if (kept != 0 && Pos_ != Buffer_.get()) {
      std::memmove(Buffer_.get(), Pos_, kept);
    }
    BufferOffset_ = Next_ - kept;
    char* const fresh = Buffer_.get() + kept;
    const std::size_t got = File_.ReadAt(Next_, fresh, Capacity_ - kept);
    Next_ += got;
    Pos_ = Buffer_.get();
    End_ = fresh + got;
    std::memset(End_, 0, PlainFieldReadBytes);
    if (got == 0) AtEnd_ = true;
    // Ctrl-Z ends the file: nothing from it on is read.
    char* mark = FindByte(fresh, End_, EndOfFileMark);
    if (mark != End_) {
      End_ = mark;
      AtEnd_ = true;
    }
    Lines_.Reset(Pos_, End_);
    if (Progress_) Progress_(Next_, File_.SizeAtOpen());
  }

  // The line at the buffer's start fills it: read on to its end. A data line then stands in
  // the buffer as its kept text and a line feed (or the end of the file), and the true is
  // given; a header line is read again whole from its start.
  [[gnu::noinline]] bool TakeLongDataLine() {
    const uint64_t start = BufferOffset_;
    const std::size_t keep = (*DataLineLength_)();
    // Room for the kept text and its line feed, and as much again to read the rest through.
    if (Capacity_ < 2 * (keep + 1)) {
      Capacity_ = 2 * (keep + 1);
      Buffer_ = WithRoomBehind(Capacity_);
    }
    const TLongLineEnd end =
        ReadLongLine(File_, start, Buffer_.get(), Capacity_, keep, *LongLineProgress_, Cancel_);
    Pos_ = End_ = Buffer_.get();
    if (!end.DataLine) {
      WholeLineFrom_ = start;
      BufferOffset_ = Next_ = start;
      return false;
    }
    // The kept text stands where the line's end is in the file, so that the places of the
    // lines after it are those in the file.
    End_ = Pos_ + end.Kept;
    if (end.FileEnds) {
      // A last line without a line end whose kept text is empty is still a line: a carriage
      // return stands for it, as one would at the end of its text.
      if (end.Kept == 0) *End_++ = CarriageReturn;
      AtEnd_ = true;
      Next_ = end.End;
    } else {
      *End_++ = LineFeed;
      Next_ = end.End + 1;
    }
    BufferOffset_ = Next_ - static_cast<uint64_t>(End_ - Pos_);
    std::memset(End_, 0, PlainFieldReadBytes);
    Lines_.Reset(Pos_, End_);
    return true;
  }

  TReadOnlyFile& File_;
  const TNodeFileProgress& Progress_;
  const TNodeFileProgress* LongLineProgress_;
  std::size_t Capacity_;
  std::unique_ptr<char[]> Buffer_;
  char* Pos_;
  char* End_;
  uint64_t BufferOffset_ = 0;  // where the buffer's first byte stands in the file
  uint64_t Next_ = 0;          // where the next block is read from
  bool AtEnd_ = false;
  TLineClassifier Lines_;
  const std::atomic<bool>* Cancel_ = nullptr;
  // Where data lines longer than the buffer are read; none: every line is kept whole.
  std::unique_ptr<const TDataLineLength> DataLineLength_;
  // The start of a long line found to be a header line, read again whole.
  uint64_t WholeLineFrom_ = UINT64_MAX;
};

}  // namespace zelvane
