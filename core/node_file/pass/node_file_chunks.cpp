#include "node_file/pass/node_file_chunks.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "check_errors.h"
#include "node_file/pass/data_line.h"
#include "node_file/lines/node_file_lines.h"
#include "numbers/fortran_real.h"

namespace zelvane {
namespace {

// Where a line's text lies in its piece's buffer.
struct TLineSpan {
  uint32_t Begin;
  uint32_t End;
};

// Marks a header line among a piece's marked lines.
constexpr uint32_t HeaderMark = uint32_t{1} << 31;

// The field offsets a piece's own look at its lines took from a line on.
struct TGuess {
  uint32_t FromLine;
  TFieldOffsets Offsets;
};

constexpr uint64_t NoPiece = std::numeric_limits<uint64_t>::max();
// A line index that never names one of the first lines, for a piece whose first line's index
// is not known.
constexpr int64_t UnknownLineIndex = std::numeric_limits<int64_t>::min() / 2;

// One piece of the file and what a thread found in it, until it is handed on.
struct TChunk {
  enum class TState { Free, Working, Done };

  uint64_t Index = NoPiece;
  TState State = TState::Free;
  bool Abandoned = false;  // the calling thread has read the piece itself meanwhile

  std::unique_ptr<char[]> Buffer;
  std::size_t Capacity = 0;
  uint64_t From = 0;  // where the buffer's first byte stands in the file
  // Nothing found is usable (reading failed): the calling thread reads the piece itself, and
  // meets the failure in its place.
  bool ReadItYourself = false;
  bool HasLines = false;             // a line starts in the piece
  uint64_t LinesEnd = 0;             // where its found lines end in the file
  uint64_t RestFrom = NoPiece;       // its lines from there on are left to the calling thread
  bool EndsFile = false;             // the file ends in it (its end, or Ctrl-Z)
  bool ShortLines = false;           // its lines stopped being kept at MostLines_
  std::vector<TLineSpan> Lines;      // every line found
  std::vector<uint32_t> Marks;       // the lines that are no plain data line, in order
  std::vector<TGuess> Guesses;       // the first at line 0
  bool Grounded = false;             // its last guess is known right: from a heading or the start
  TFieldOffsets LastGuess{};

  std::string_view Text(uint32_t Line) const {
    const TLineSpan span = Lines[Line];
    return {Buffer.get() + span.Begin, span.End - span.Begin};
  }

  void Clear() {
    ReadItYourself = false;
    HasLines = false;
    LinesEnd = 0;
    RestFrom = NoPiece;
    EndsFile = false;
    ShortLines = false;
    Lines.clear();
    Marks.clear();
    Guesses.clear();
    Grounded = false;
  }

  // Room for size bytes, keeping those held, and behind them the room the field check reads
  // into.
  void Reserve(std::size_t Size) {
    if (Capacity >= Size) return;
    std::unique_ptr<char[]> larger(new char[Size + PlainFieldReadBytes]);
    if (Buffer) std::memcpy(larger.get(), Buffer.get(), Capacity);
    Buffer = std::move(larger);
    Capacity = Size;
  }
};

class TChunkedPass {
 public:
  TChunkedPass(TReadOnlyFile& File, TNodeFilePass& Pass, const TNodeFileOptions& Options,
               const TChunkPlan& Plan)
      : File_(File),
        Setup_(Pass.Setup()),
        Pass_(Pass),
        Options_(Options),
        ChunkBytes_(std::clamp<std::size_t>(Plan.ChunkBytes, 1, LargestChunk)),
        MostLines_(std::max<std::size_t>(ChunkBytes_ / BytesPerLine, 16)),
        LongLineProgress_([this](uint64_t At, uint64_t) { ReportAt(At); }),
        Lines_(File, NoProgress_, std::min(ChunkBytes_, TNodeFileLines::DefaultBufferSize),
               [&Pass] { return Pass.DataLineLength(); }),
        AllNeeded_(Setup_.FieldsNeeded.empty()),
        Chunks_(std::max<std::size_t>(Plan.Window, 2)),
        LatestGuess_(Pass.Cursor().Offsets),
        Threads_(std::max(Plan.Threads, 1u)) {
    Lines_.StopWhen(Options.Cancel);
    Lines_.TellLongLinesTo(LongLineProgress_);
    if (!AllNeeded_)
      for (int32_t node = 0; node < Setup_.NodeCount; ++node)
        if (Setup_.FieldsNeeded[static_cast<std::size_t>(node)] != 0) NeededNodes_.push_back(node);
  }

  ~TChunkedPass() {
    {
      const std::lock_guard<std::mutex> lock(Mutex_);
      Finished_ = true;
    }
    Changed_.notify_all();
    for (std::thread& worker : Workers_) worker.join();
  }

  TChunkedPass(const TChunkedPass&) = delete;
  TChunkedPass& operator=(const TChunkedPass&) = delete;

  void Run() {
    // Fewer threads than asked for when the system has none to give: the pass works with any
    // number, the calling thread alone included.
    try {
      for (unsigned i = 1; i < Threads_; ++i) Workers_.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
    }
    Lead();
  }

 private:
  // The calling thread hands the pieces on in file order. A piece no thread has taken it
  // reads itself, as one thread would; while the next piece is still being found it finds
  // lines of others, and when the thread finding it is held up by the system for longer than
  // a piece takes, it reads the piece itself rather than wait: no helper can make the pass
  // slower than the calling thread alone.
  void Lead() {
    std::unique_lock<std::mutex> lock(Mutex_);
    for (;;) {
      if (Cancelled()) {
        // The helpers stop taking pieces; the destructor waits for them.
        Finished_ = true;
        Changed_.notify_all();
        throw ECheckCancelled();
      }
      const uint64_t piece = Front_;
      TChunk& chunk = Slot(piece);
      bool more = true;
      if (chunk.Index == piece && chunk.State == TChunk::TState::Done) {
        lock.unlock();
        more = HandOn(chunk);
        lock.lock();
        chunk.State = TChunk::TState::Free;
      } else if (NextClaim_ <= piece) {
        NextClaim_ = piece + 1;
        lock.unlock();
        more = ReadPiece(piece);
        lock.lock();
      } else if (CanClaim()) {
        ClaimAndFind(lock);
        continue;
      } else if (!Changed_.wait_for(lock, HeldUp, [&] {
                   return chunk.State == TChunk::TState::Done || CanClaim();
                 })) {
        chunk.Abandoned = true;
        lock.unlock();
        more = ReadPiece(piece);
        lock.lock();
      } else {
        continue;
      }
      Front_ = piece + 1;
      if (piece >= LatestGuessPiece_ || LatestGuessPiece_ == NoPiece) {
        LatestGuess_ = Pass_.Cursor().Offsets;
        LatestGuessPiece_ = piece;
      }
      if (!more || piece >= LastPiece_) {
        Finished_ = true;
        Changed_.notify_all();
        return;
      }
      Changed_.notify_all();
    }
  }

  // The other threads find the lines of the pieces ahead of the calling thread.
  void Help() {
    std::unique_lock<std::mutex> lock(Mutex_);
    for (;;) {
      if (Finished_ || Cancelled()) return;
      if (CanClaim()) {
        ClaimAndFind(lock);
        continue;
      }
      if (NextClaim_ > LastPiece_) return;
      Changed_.wait(lock);
    }
  }

  bool Cancelled() const {
    return Options_.Cancel != nullptr && Options_.Cancel->load(std::memory_order_relaxed);
  }

  TChunk& Slot(uint64_t Piece) { return Chunks_[Piece % Chunks_.size()]; }

  // Under the lock.
  bool CanClaim() {
    return NextClaim_ <= LastPiece_ && NextClaim_ < Front_ + Chunks_.size() &&
           NextClaim_ >= PauseUntil_ && Slot(NextClaim_).State == TChunk::TState::Free;
  }

  // Takes the next piece and finds its lines; under the lock, which it leaves meanwhile.
  void ClaimAndFind(std::unique_lock<std::mutex>& Lock) {
    const uint64_t piece = NextClaim_++;
    TChunk& chunk = Slot(piece);
    chunk.Index = piece;
    chunk.State = TChunk::TState::Working;
    chunk.Abandoned = false;
    const TFieldOffsets guess = LatestGuess_;
    Lock.unlock();
    FindLinesOf(chunk, guess);
    Lock.lock();
    chunk.State = chunk.Abandoned ? TChunk::TState::Free : TChunk::TState::Done;
    if (chunk.EndsFile) LastPiece_ = std::min(LastPiece_, piece);
    // The pieces that follow a piece of very short lines are most likely the same, and
    // finding their lines would be work the calling thread does again: it reads a stretch of
    // them alone before the others look again.
    if (chunk.ShortLines) PauseUntil_ = std::max(PauseUntil_, piece + ShortLinesPause);
    if (chunk.Grounded && (LatestGuessPiece_ == NoPiece || piece > LatestGuessPiece_)) {
      LatestGuess_ = chunk.LastGuess;
      LatestGuessPiece_ = piece;
    }
    Changed_.notify_all();
  }

  void FindLinesOf(TChunk& Chunk, TFieldOffsets Guess) {
    Chunk.Clear();
    try {
      FindLines(Chunk, Guess);
    } catch (...) {
      Chunk.Clear();
      Chunk.ReadItYourself = true;
    }
  }

  // Reads the piece and the rest of its last line, and finds its lines. A line belongs to the
  // piece it starts in.
  void FindLines(TChunk& Chunk, TFieldOffsets Guess) {
    const uint64_t start = Chunk.Index * ChunkBytes_;
    // One byte before the piece tells whether a line starts at its first byte.
    const uint64_t from = start == 0 ? 0 : start - 1;
    const auto wanted = static_cast<std::size_t>(start + ChunkBytes_ - from);
    Chunk.Reserve(wanted + Overhang);
    Chunk.From = from;
    const std::size_t got = File_.ReadAt(from, Chunk.Buffer.get(), wanted);
    const char* buffer = Chunk.Buffer.get();
    std::memset(Chunk.Buffer.get() + got, 0, PlainFieldReadBytes);
    Chunk.EndsFile = got < wanted;
    // Ctrl-Z ends the file: nothing from it on is read.
    std::size_t end =
        static_cast<std::size_t>(FindByte(buffer, buffer + got, EndOfFileMark) - buffer);
    if (end != got) Chunk.EndsFile = true;
    std::size_t first = 0;
    if (start != 0) {
      first = static_cast<std::size_t>(FindLineFeed(buffer, buffer + end) - buffer);
      if (first == end) return;  // no line starts here
      ++first;
    }
    std::size_t wholeLinesEnd = first;
    for (std::size_t i = end; i > first; --i)
      if (buffer[i - 1] == LineFeed) {
        wholeLinesEnd = i;
        break;
      }
    // A last line that goes on past the piece is read to its end, unless it is long.
    if (wholeLinesEnd != end && !Chunk.EndsFile) {
      const std::size_t lineEnd = ReadLineEnd(Chunk, end);
      if (lineEnd == LineTooLong) {
        Chunk.RestFrom = from + wholeLinesEnd;
        end = wholeLinesEnd;
      } else {
        end = lineEnd;
      }
    }
    Chunk.HasLines = true;
    SplitLines(Chunk, first, end, Guess);
  }

  static constexpr std::size_t LineTooLong = std::numeric_limits<std::size_t>::max();

  // Reads on behind the piece's Used bytes until its last line has ended; gives the end of its
  // lines in the buffer, or LineTooLong for a line reaching a piece's size past the piece, or
  // one whose reading failed: the calling thread reads it in its turn.
  std::size_t ReadLineEnd(TChunk& Chunk, std::size_t Used) {
    const std::size_t limit = Used + std::max(ChunkBytes_, Overhang);
    std::size_t step = Overhang;
    try {
      for (;;) {
        Chunk.Reserve(Used + step);
        char* const fresh = Chunk.Buffer.get() + Used;
        const std::size_t got = File_.ReadAt(Chunk.From + Used, fresh, step);
        const char* const freshEnd = fresh + got;
        Used += got;
        std::memset(fresh + got, 0, PlainFieldReadBytes);
        const char* const buffer = Chunk.Buffer.get();
        // Ctrl-Z ends the file: nothing from it on is read.
        const char* const mark = FindByte(fresh, freshEnd, EndOfFileMark);
        if (const char* lineFeed = FindLineFeed(fresh, mark); lineFeed != mark)
          return static_cast<std::size_t>(lineFeed + 1 - buffer);
        if (mark != freshEnd || got < step) {
          // The line runs to the end of the file.
          Chunk.EndsFile = true;
          return static_cast<std::size_t>(mark - buffer);
        }
        if (Used >= limit) return LineTooLong;
        step = std::min(step * 2, limit - Used);
      }
    } catch (...) {
      return LineTooLong;
    }
  }

  // Finds the lines of [FirstAt, EndAt) in the piece's buffer, and tells the data lines whose
  // fields are plainly numbers by the field offsets it guesses: exact for the first piece, and
  // for the others the last known, which the calling thread checks when it hands them on.
  // Bookkeeping grows with the lines, so it stops at MostLines_ lines, and the calling thread
  // reads the rest of a piece of such short lines itself.
  void SplitLines(TChunk& Chunk, std::size_t FirstAt, std::size_t EndAt, TFieldOffsets Offsets) {
    char* const buffer = Chunk.Buffer.get();
    char* const first = buffer + FirstAt;
    char* const end = buffer + EndAt;
    TNodeFileCursor guess(Setup_.StepZeroSolved);
    if (Chunk.Index != 0) {
      guess.Offsets = Offsets;
      guess.LineIndex = UnknownLineIndex;
    }
    Chunk.Guesses.push_back(TGuess{0, guess.Offsets});
    TLineClassifier classifier;
    classifier.Reset(first, end);
    TDataLineChecks checks(Options_.DecimalSeparator);
    bool isHeader = false;
    char* p = first;
    while (p < end) {
      if (Chunk.Lines.size() == MostLines_) {
        Chunk.RestFrom = Chunk.From + static_cast<uint64_t>(p - buffer);
        Chunk.ShortLines = true;
        break;
      }
      char* lineFeed = FindLineFeed(p, end);
      const std::string_view text = classifier.Line(p, lineFeed, isHeader);
      const auto line = static_cast<uint32_t>(Chunk.Lines.size());
      const auto begin = static_cast<uint32_t>(text.data() - buffer);
      Chunk.Lines.push_back({begin, begin + static_cast<uint32_t>(text.size())});
      ++guess.LineIndex;
      if (text.empty() || isHeader) {
        Chunk.Marks.push_back(line | (isHeader ? HeaderMark : 0));
        if (isHeader) {
          try {
            (void)guess.Header(text);
          } catch (...) {
            // The calling thread meets the same header and fails there.
          }
          if (!(guess.Offsets == Chunk.Guesses.back().Offsets))
            Chunk.Guesses.push_back(TGuess{line + 1, guess.Offsets});
        }
      } else if (!checks.Pressure.IsPlain(NodeField(text, guess.Offsets.Pressure)) ||
                 !checks.Concentration.IsPlain(NodeField(text, guess.Offsets.Concentration))) {
        Chunk.Marks.push_back(line);
      }
      p = std::min(lineFeed + 1, end);
    }
    Chunk.LinesEnd = Chunk.From + static_cast<uint64_t>(p - buffer);
    Chunk.Grounded = Chunk.Index == 0 || guess.HeadingSeen;
    Chunk.LastGuess = guess.Offsets;
  }

  // Gives the piece's lines to the pass; false once the reading has ended.
  bool HandOn(const TChunk& Chunk) {
    if (Chunk.ReadItYourself) return ReadPiece(Chunk.Index);
    if (Chunk.HasLines) {
      if (!HandOnLines(Chunk)) return false;
      ReadUpTo_ = Chunk.LinesEnd;
    }
    const bool more =
        Chunk.RestFrom == NoPiece || ReadRange(Chunk.RestFrom, (Chunk.Index + 1) * ChunkBytes_);
    Report(Chunk.Index);
    return more && !Chunk.EndsFile;
  }

  // The pass reads the lines that start in the piece itself, as one thread would.
  bool ReadPiece(uint64_t Piece) {
    const uint64_t end = (Piece + 1) * ChunkBytes_;
    const bool more = ReadUpTo_ >= end || ReadRange(ReadUpTo_, end);
    Report(Piece);
    return more;
  }

  bool ReadRange(uint64_t From, uint64_t Stop) {
    bool more = false;
    try {
      more = Lines_.RunRange(From, Stop, [this](std::string_view Text, bool IsHeader) {
        return Pass_.HandleLine(Text, IsHeader);
      });
    } catch (const ECheckFailure& failure) {
      Pass_.FailAtCurrentLine(failure, Lines_.CurrentLine());
    }
    ReadUpTo_ = Lines_.LinesEnd();
    return more && !Lines_.FileEnded();
  }

  void Report(uint64_t Piece) { ReportAt(std::max((Piece + 1) * ChunkBytes_, ReadUpTo_)); }

  // The calling thread tells the progress at each piece handed on and at each block of a line
  // longer than its buffer (of gigabytes, it may be), never backwards, and nothing once
  // cancelled.
  void ReportAt(uint64_t At) {
    if (!Options_.Progress || Cancelled()) return;
    const uint64_t size = File_.SizeAtOpen();
    At = std::min(At, size);
    if (ReportedAny_ && At <= Reported_) return;
    ReportedAny_ = true;
    Reported_ = At;
    Options_.Progress(At, size);
  }

  // The marked lines go to the pass one by one; the plain data lines between them only move
  // its cursor, but for those of the lists' nodes.
  bool HandOnLines(const TChunk& Chunk) {
    const auto count = static_cast<uint32_t>(Chunk.Lines.size());
    std::size_t guess = 0;
    uint32_t line = 0;
    for (std::size_t m = 0;; ++m) {
      const uint32_t mark = m < Chunk.Marks.size() ? Chunk.Marks[m] : count;
      const uint32_t next = mark & ~HeaderMark;
      while (guess + 1 < Chunk.Guesses.size() && Chunk.Guesses[guess + 1].FromLine <= line)
        ++guess;
      if (next > line) TakePlainLines(Chunk, line, next, Chunk.Guesses[guess].Offsets);
      if (next == count) return true;
      if (!Handle(Chunk.Text(next), (mark & HeaderMark) != 0)) return false;
      line = next + 1;
    }
  }

  // Lines [From, To) of the piece, data lines whose fields are plainly numbers read with the
  // offsets Checked.
  void TakePlainLines(const TChunk& Chunk, uint32_t From, uint32_t To, TFieldOffsets Checked) {
    const TNodeFileCursor& cursor = Pass_.Cursor();
    if (!cursor.InBlock()) return Pass_.SkipCheckedDataLines(To - From);
    if (AllNeeded_ || !(Checked == cursor.Offsets)) {
      for (uint32_t line = From; line < To; ++line) Handle(Chunk.Text(line), false);
      return;
    }
    const int64_t before = cursor.NodeIndex;
    const int64_t room = Setup_.NodeCount - 1 - before;
    const uint32_t count = To - From;
    const auto fits = static_cast<uint32_t>(std::clamp<int64_t>(room, 0, count));
    uint32_t line = From;
    for (auto needed = std::upper_bound(NeededNodes_.begin(), NeededNodes_.end(), before);
         needed != NeededNodes_.end() && *needed <= before + fits; ++needed) {
      const uint32_t at = From + static_cast<uint32_t>(*needed - before - 1);
      Pass_.SkipCheckedDataLines(at - line);
      Handle(Chunk.Text(at), false);
      line = at + 1;
    }
    Pass_.SkipCheckedDataLines(From + fits - line);
    // The data line one too many fails there.
    if (fits < count) Handle(Chunk.Text(From + fits), false);
  }

  bool Handle(std::string_view Text, bool IsHeader) {
    try {
      return Pass_.HandleLine(Text, IsHeader);
    } catch (const ECheckFailure& failure) {
      Pass_.FailAtCurrentLine(failure, Text);
    }
  }

  // What is read behind a piece at first to finish its last line.
  static constexpr std::size_t Overhang = 4096;
  // Pieces of lines shorter than this on average are read by the calling thread.
  static constexpr std::size_t BytesPerLine = 32;
  // The pieces after one of such short lines that the calling thread reads alone.
  static constexpr uint64_t ShortLinesPause = 32;
  static constexpr std::size_t LargestChunk = std::size_t{64} << 20;
  // How long the calling thread waits for another to finish the next piece before it reads
  // it itself: many times what a piece takes, so only a thread held up by the system is
  // passed by.
  static constexpr std::chrono::milliseconds HeldUp{1};

  TReadOnlyFile& File_;
  const TNodeFileSetup& Setup_;
  TNodeFilePass& Pass_;
  const TNodeFileOptions& Options_;
  const std::size_t ChunkBytes_;
  const std::size_t MostLines_;
  uint64_t Reported_ = 0;
  bool ReportedAny_ = false;
  const TNodeFileProgress NoProgress_;
  const TNodeFileProgress LongLineProgress_;
  // The calling thread's own reading of pieces, and where its lines have ended.
  TNodeFileLines Lines_;
  uint64_t ReadUpTo_ = 0;
  const bool AllNeeded_;
  std::vector<int32_t> NeededNodes_;

  std::mutex Mutex_;
  std::condition_variable Changed_;
  // Piece k lives in Chunks_[k % size] from its claim until it has been handed on.
  std::vector<TChunk> Chunks_;
  uint64_t Front_ = 0;      // the next piece to hand on
  uint64_t NextClaim_ = 0;  // the pieces before it are taken
  uint64_t LastPiece_ = NoPiece;
  uint64_t PauseUntil_ = 0;  // no piece before it is taken but by the calling thread's turn
  // The field offsets known last, from the pass or from a piece's own heading, for the pieces
  // taken from now on.
  TFieldOffsets LatestGuess_;
  uint64_t LatestGuessPiece_ = NoPiece;
  bool Finished_ = false;
  const unsigned Threads_;
  std::vector<std::thread> Workers_;
};

}  // namespace

void ReadNodeFileInChunks(TReadOnlyFile& File, TNodeFilePass& Pass,
                          const TNodeFileOptions& Options, const TChunkPlan& Plan) {
  TChunkedPass(File, Pass, Options, Plan).Run();
}

}  // namespace zelvane
