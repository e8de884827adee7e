#include "node_file/lines/node_file_lines.h"

namespace zelvane {
namespace {

// Follows the text of a line that is read in parts without being kept, and tells whether it
// makes the line a header line: "#" first, or "|" or "---" anywhere.
class THeaderScan {
 public:
  // The next part of the line's text, carriage returns dropped; true once the line is a
  // header line.
  bool Take(const char* P, const char* End) {
    if (P == End) return Header_;
    if (!Started_) {
      Started_ = true;
      if (*P == '#') Header_ = true;
    }
    if (FindByte(P, End, '|') != End || FindTripleDash(P, End) != End) Header_ = true;
    // Dashes at the end of the text so far may meet those at the start of this part.
    std::size_t leading = 0;
    while (P + leading != End && P[leading] == '-') ++leading;
    if (Dashes_ + leading >= 3) Header_ = true;
    if (P + leading == End) {
      Dashes_ += leading;
    } else {
      std::size_t trailing = 0;
      while (End[-1 - static_cast<std::ptrdiff_t>(trailing)] == '-') ++trailing;
      Dashes_ = trailing;
    }
    return Header_;
  }

 private:
  bool Started_ = false;
  bool Header_ = false;
  std::size_t Dashes_ = 0;
};

}  // namespace

TLongLineEnd ReadLongLine(TReadOnlyFile& File, uint64_t Start, char* Buffer, std::size_t Capacity,
                          std::size_t Keep, const TNodeFileProgress& Progress,
                          const std::atomic<bool>* Cancel) {
  THeaderScan scan;
  std::size_t kept = 0;
  for (uint64_t at = Start;;) {
    StopIfCancelled(Cancel);
    // Each block is read right behind the text kept so far, which it then extends in place.
    char* const block = Buffer + kept;
    const std::size_t got = File.ReadAt(at, block, Capacity - kept);
    char* end = block + got;
    bool fileEnds = got == 0;
    // Ctrl-Z ends the file: nothing from it on is read.
    if (char* mark = FindByte(block, end, EndOfFileMark); mark != end) {
      end = mark;
      fileEnds = true;
    }
    char* const lineFeed = FindLineFeed(block, end);
    char* const textEnd = std::remove(block, lineFeed, CarriageReturn);
    if (scan.Take(block, textEnd)) return {false, 0, 0, false};
    kept += std::min(Keep - kept, static_cast<std::size_t>(textEnd - block));
    const uint64_t lineEnd = at + static_cast<uint64_t>(lineFeed - block);
    if (lineFeed != end || fileEnds) return {true, kept, lineEnd, lineFeed == end};
    at += got;
    if (Progress) Progress(at, File.SizeAtOpen());
  }
}

}  // namespace zelvane
