#include "node_file/node_file_chunks.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "check_errors.h"
#include "node_file/data_line.h"
#include "node_file/data_line_failure.h"
#include "node_file/node_file_lines.h"
#include "numbers/fortran_real.h"

namespace zelvane {
namespace {

// Where a line's text lies in its piece's buffer.
struct TLineSpan {
  uint32_t Begin;
  uint32_t End;
};

// The data lines between two lines that are not data lines (headers and empty lines).
struct TSegment {
  uint32_t FirstLine = 0;
  uint32_t LineCount = 0;
  // The field offsets the first look at the piece checked the fields at.
  TFieldOffsets CheckedWith{};
  // What the lines before say about these lines.
  bool InBlock = false;
  int32_t TimeStep = 0;
  int64_t NodeBefore = -1;  // the node index before the first line
  TFieldOffsets Offsets{};
  // The needed values found in them: Updates[FirstUpdate, FirstUpdate + UpdateCount).
  std::size_t FirstUpdate = 0;
  std::size_t UpdateCount = 0;
};

// One piece of the file and everything learnt about it, until it is handed on.
struct TChunk {
  uint64_t Index = 0;
  bool Found = false;  // its lines are found
  bool Done = false;   // and its needed lines read: it can be handed on

  std::unique_ptr<char[]> Buffer;
  std::size_t Capacity = 0;
  uint64_t ReadEnd = 0;   // the file offset up to which the piece has been read
  bool EndsFile = false;  // the file ends in it (its end, or Ctrl-Z)
  std::vector<TLineSpan> Lines;
  std::vector<uint32_t> Specials;  // the lines that are no data lines
  std::vector<TSegment> Segments;  // one more than Specials
  std::vector<uint32_t> Unusual;   // data lines with a field that is not plainly a number
  std::exception_ptr ReadFailure;  // reading the piece failed: before its first line
  std::exception_ptr TailFailure;  // reading on to finish its last line failed: after its lines

  int64_t FirstLineIndex = 0;
  std::size_t SegmentsUsed = 0;  // the segments, and the specials between, that are read
  bool ChainEnds = false;        // nothing after SegmentsUsed is read
  bool Beyond = false;           // the reading had ended before this piece

  std::vector<TNodeUpdate> Updates;
  std::exception_ptr Failure;  // the first failure in its data lines
  std::size_t FailureSegment = 0;

  std::string_view Text(uint32_t line) const {
    const TLineSpan span = Lines[line];
    return {Buffer.get() + span.Begin, span.End - span.Begin};
  }

  void Start(uint64_t index) {
    Index = index;
    Found = false;
    Done = false;
  }

  void Clear() {
    ReadEnd = 0;
    EndsFile = false;
    Lines.clear();
    Specials.clear();
    Segments.clear();
    Unusual.clear();
    ReadFailure = nullptr;
    TailFailure = nullptr;
    FirstLineIndex = 0;
    SegmentsUsed = 0;
    ChainEnds = false;
    Beyond = false;
    Updates.clear();
    Failure = nullptr;
    FailureSegment = 0;
  }

  void Release() {
    Buffer.reset();
    Capacity = 0;
  }

  // Room for size bytes, keeping those held, and behind them the room the field check reads
  // into. Line spans count in 32 bits, which a line of gigabytes would overrun: the pass then
  // fails as if out of memory.
  void Reserve(std::size_t size) {
    if (Capacity >= size) return;
    if (size > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
    std::unique_ptr<char[]> larger(new char[size + PlainFieldReadBytes]);
    std::memset(larger.get() + size, 0, PlainFieldReadBytes);
    if (Buffer) std::memcpy(larger.get(), Buffer.get(), Capacity);
    Buffer = std::move(larger);
    Capacity = size;
  }
};

// A line index that never names one of the first lines, for a piece whose first line's index
// is not known yet.
constexpr int64_t UnknownLineIndex = std::numeric_limits<int64_t>::min() / 2;
constexpr uint64_t NoChunk = std::numeric_limits<uint64_t>::max();

class TChunkedPass {
 public:
  TChunkedPass(TReadOnlyFile& File, TRunState& State, TNodeFilePass& Pass,
               const TNodeFileOptions& Options, const TChunkPlan& Plan)
      : File_(File),
        State_(State),
        Pass_(Pass),
        Options_(Options),
        ChunkBytes_(std::max<std::size_t>(Plan.ChunkBytes, 1)),
        Chunks_(std::max<std::size_t>(Plan.Window, 2)),
        Chain_(State.StepZeroSolved),
        Speculated_(Chain_.Offsets),
        Threads_(std::max(Plan.Threads, 1u)) {
    const std::size_t nodes = static_cast<std::size_t>(std::max(State.NodeCount, 0));
    NeededNodes_.reserve(State.FieldsNeeded.empty() ? nodes : 0);
    for (std::size_t node = 0; node < nodes; ++node)
      if (FieldsNeededAt(State, static_cast<int64_t>(node)) != 0)
        NeededNodes_.push_back(static_cast<int32_t>(node));
  }

  ~TChunkedPass() {
    {
      const std::lock_guard<std::mutex> lock(Mutex_);
      Stop_ = true;
    }
    Changed_.notify_all();
    for (std::thread& worker : Workers_) worker.join();
  }

  TChunkedPass(const TChunkedPass&) = delete;
  TChunkedPass& operator=(const TChunkedPass&) = delete;

  // Every thread, the calling one included, takes the work there is: the calling thread first
  // hands on the next piece when it is done; then any thread reads the needed lines of a
  // piece the chain has passed, or else finds the lines of a new piece. No thread waits for
  // another while there is work, so that one held up by the system stops nobody.
  void Run() {
    // Fewer threads than asked for when the system has none to give: the pass works with any
    // number, the calling thread alone included.
    try {
      for (unsigned i = 1; i < Threads_; ++i) Workers_.emplace_back([this] { Work(true); });
    } catch (const std::system_error&) {
    }
    Work(false);
  }

 private:
  void Work(bool worker) {
    std::unique_lock<std::mutex> lock(Mutex_);
    for (;;) {
      if (Stop_) return;
      if (Options_.Cancel != nullptr && Options_.Cancel->load(std::memory_order_relaxed)) {
        // The calling thread ends the pass; the helpers stop taking pieces, and the calling
        // thread, should it wait, wakes up.
        if (!worker) throw ECheckCancelled();
        Changed_.notify_all();
        return;
      }
      if (!worker) {
        TChunk& next = Chunks_[NextMerge_ % Chunks_.size()];
        if (next.Index == NextMerge_ && next.Done) {
          lock.unlock();
          const bool more = HandOn(next);
          lock.lock();
          ++NextMerge_;
          Changed_.notify_all();
          if (!more) return;
          continue;
        }
      }
      if (NextNeeded_ < ChainChunk_) {
        TChunk& chunk = Chunks_[NextNeeded_++ % Chunks_.size()];
        lock.unlock();
        if (!chunk.Beyond && !chunk.ReadFailure) ReadNeededLines(chunk);
        lock.lock();
        chunk.Done = true;
        Changed_.notify_all();
        continue;
      }
      if (NextClaim_ <= LastChunk_ && NextClaim_ < NextMerge_ + Chunks_.size()) {
        const uint64_t index = NextClaim_++;
        TChunk& chunk = Chunks_[index % Chunks_.size()];
        chunk.Start(index);
        const TFieldOffsets speculated = Speculated_;
        lock.unlock();
        FindLinesOf(chunk, speculated);
        lock.lock();
        chunk.Found = true;
        if (chunk.EndsFile) LastChunk_ = std::min(LastChunk_, index);
        AdvanceChain();
        Changed_.notify_all();
        continue;
      }
      // Nothing left for a helper once every piece is taken and read; the calling thread
      // waits to hand on the rest.
      if (worker && NextClaim_ > LastChunk_ && NextNeeded_ == NextClaim_) return;
      Changed_.wait(lock);
    }
  }

  void FindLinesOf(TChunk& chunk, TFieldOffsets speculated) {
    chunk.Clear();
    try {
      FindLines(chunk, speculated);
    } catch (...) {
      chunk.ReadFailure = std::current_exception();
      chunk.EndsFile = true;
    }
  }

  // Moves the chain over every piece in order whose lines are found; under the lock.
  void AdvanceChain() {
    while (ChainChunk_ < NextClaim_) {
      TChunk& chunk = Chunks_[ChainChunk_ % Chunks_.size()];
      if (!chunk.Found) return;
      if (ChainStopped_) {
        chunk.Beyond = true;
      } else if (chunk.ReadFailure) {
        ChainStopped_ = true;
      } else {
        FollowChain(chunk);
      }
      if (chunk.EndsFile || ChainStopped_) LastChunk_ = std::min(LastChunk_, ChainChunk_);
      Speculated_ = Chain_.Offsets;
      ++ChainChunk_;
    }
  }

  // Reads the piece and the rest of its last line, and finds its lines. A line belongs to the
  // piece it starts in.
  void FindLines(TChunk& chunk, TFieldOffsets speculated) {
    const uint64_t start = chunk.Index * ChunkBytes_;
    // One byte before the piece tells whether a line starts at its first byte.
    const uint64_t from = start == 0 ? 0 : start - 1;
    const auto wanted = static_cast<std::size_t>(start + ChunkBytes_ - from);
    if (chunk.Capacity > 4 * (wanted + Overhang)) chunk.Release();  // after a very long line
    chunk.Reserve(wanted + Overhang);
    const char* buffer = chunk.Buffer.get();
    const std::size_t got = File_.ReadAt(from, chunk.Buffer.get(), wanted);
    chunk.ReadEnd = from + got;
    chunk.EndsFile = got < wanted;
    // Ctrl-Z ends the file: nothing from it on is read.
    std::size_t end =
        static_cast<std::size_t>(FindByte(buffer, buffer + got, EndOfFileMark) - buffer);
    if (end != got) chunk.EndsFile = true;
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
    // A last line that goes on past the piece is read to its end.
    if (wholeLinesEnd != end && !chunk.EndsFile) end = ReadLineEnd(chunk, from, end, wholeLinesEnd);
    SplitLines(chunk, first, end, speculated);
  }

  // Reads on behind the piece's Used bytes, which begin at file offset From, until its last
  // line has ended; gives the end of its lines in the buffer.
  std::size_t ReadLineEnd(TChunk& chunk, uint64_t From, std::size_t Used,
                          std::size_t WholeLinesEnd) {
    std::size_t step = Overhang;
    try {
      for (;;) {
        chunk.Reserve(Used + step);
        char* const fresh = chunk.Buffer.get() + Used;
        const std::size_t got = File_.ReadAt(From + Used, fresh, step);
        const char* const freshEnd = fresh + got;
        Used += got;
        const char* const buffer = chunk.Buffer.get();
        // Ctrl-Z ends the file: nothing from it on is read.
        const char* const mark = FindByte(fresh, freshEnd, EndOfFileMark);
        if (const char* lineFeed = FindLineFeed(fresh, mark); lineFeed != mark)
          return static_cast<std::size_t>(lineFeed + 1 - buffer);
        if (mark != freshEnd || got < step) {
          // The line runs to the end of the file.
          chunk.EndsFile = true;
          chunk.ReadEnd = From + Used;
          return static_cast<std::size_t>(mark - buffer);
        }
        step *= 2;
      }
    } catch (...) {
      // The piece's whole lines are read; the failure comes after them.
      chunk.TailFailure = std::current_exception();
      return WholeLinesEnd;
    }
  }

  void SplitLines(TChunk& chunk, std::size_t firstAt, std::size_t endAt, TFieldOffsets speculated) {
    char* const buffer = chunk.Buffer.get();
    char* const first = buffer + firstAt;
    char* const end = buffer + endAt;
    // The piece's own view of the field offsets: exact for the first piece, which knows its
    // line indices, and for the others a guess that the chain confirms or corrects.
    TNodeFileCursor guess(State_.StepZeroSolved);
    if (chunk.Index != 0) {
      guess.Offsets = speculated;
      guess.LineIndex = UnknownLineIndex;
    }
    TLineClassifier classifier;
    classifier.Reset(first, end);
    chunk.Segments.push_back(TSegment{0, 0, guess.Offsets});
    TDataLineChecks checks(Options_.DecimalSeparator);
    bool isHeader = false;
    for (char* p = first; p < end;) {
      char* lineFeed = FindLineFeed(p, end);
      const std::string_view text = classifier.Line(p, lineFeed, isHeader);
      const auto line = static_cast<uint32_t>(chunk.Lines.size());
      const auto begin = static_cast<uint32_t>(text.data() - buffer);
      chunk.Lines.push_back({begin, begin + static_cast<uint32_t>(text.size())});
      ++guess.LineIndex;
      if (text.empty() || isHeader) {
        if (isHeader) {
          try {
            (void)guess.Header(text);
          } catch (...) {
            // The chain meets the same header and stops there.
          }
        }
        chunk.Specials.push_back(line);
        chunk.Segments.push_back(TSegment{line + 1, 0, guess.Offsets});
      } else {
        ++chunk.Segments.back().LineCount;
        if (!checks.Pressure.IsPlain(NodeField(text, guess.Offsets.Pressure)) ||
            !checks.Concentration.IsPlain(NodeField(text, guess.Offsets.Concentration)))
          chunk.Unusual.push_back(line);
      }
      p = lineFeed + 1;
    }
  }

  // Moves the chain's cursor over the piece; under the lock, and in piece order. The cursor
  // sees only the headers and the number of data lines between them.
  void FollowChain(TChunk& chunk) {
    chunk.FirstLineIndex = Chain_.LineIndex + 1;
    chunk.SegmentsUsed = chunk.Segments.size();
    for (std::size_t s = 0; s < chunk.Segments.size(); ++s) {
      TSegment& segment = chunk.Segments[s];
      segment.InBlock = Chain_.InBlock();
      segment.TimeStep = Chain_.TimeStep;
      segment.NodeBefore = Chain_.NodeIndex;
      segment.Offsets = Chain_.Offsets;
      if (segment.InBlock) {
        if (Chain_.NodeIndex + segment.LineCount >= State_.NodeCount) {
          // A data line too many: the failure is found among these lines.
          return StopChain(chunk, s);
        }
        Chain_.NodeIndex += segment.LineCount;
      }
      if (s == chunk.Specials.size()) break;
      const uint32_t line = chunk.Specials[s];
      Chain_.LineIndex = chunk.FirstLineIndex + line;
      const std::string_view text = chunk.Text(line);
      if (text.empty()) continue;
      try {
        if (Chain_.Header(text) == EHeaderLine::EndOfRun) return StopChain(chunk, s);
      } catch (...) {
        // Handing on the piece fails at this header; nothing may leave a helper thread.
        return StopChain(chunk, s);
      }
    }
    Chain_.LineIndex = chunk.FirstLineIndex + static_cast<int64_t>(chunk.Lines.size()) - 1;
  }

  void StopChain(TChunk& chunk, std::size_t segment) {
    chunk.SegmentsUsed = segment + 1;
    chunk.ChainEnds = true;
    ChainStopped_ = true;
  }

  // Converts the needed fields of the piece's data lines, and takes every line with a field
  // that is not plainly a number the whole way, in file order, up to the first failure.
  void ReadNeededLines(TChunk& chunk) {
    TDataLineChecks checks(Options_.DecimalSeparator);
    for (std::size_t s = 0; s < chunk.SegmentsUsed; ++s) {
      TSegment& segment = chunk.Segments[s];
      segment.FirstUpdate = chunk.Updates.size();
      try {
        if (segment.InBlock) ReadSegment(chunk, segment, checks);
      } catch (...) {
        chunk.Failure = std::current_exception();
        chunk.FailureSegment = s;
        return;
      }
      segment.UpdateCount = chunk.Updates.size() - segment.FirstUpdate;
    }
  }

  void ReadSegment(TChunk& chunk, const TSegment& segment, TDataLineChecks& checks) {
    // Lines from the one whose node index reaches the node count on are too many.
    const int64_t room = State_.NodeCount - 1 - segment.NodeBefore;
    const bool tooMany = segment.LineCount > room;
    const auto count = static_cast<uint32_t>(tooMany ? room : segment.LineCount);
    const uint32_t firstLine = segment.FirstLine;
    const bool checkAll = !(segment.Offsets == segment.CheckedWith);

    auto needed = std::lower_bound(NeededNodes_.begin(), NeededNodes_.end(),
                                   static_cast<int32_t>(segment.NodeBefore + 1));
    auto unusual = std::lower_bound(chunk.Unusual.begin(), chunk.Unusual.end(), firstLine);
    const uint32_t endLine = firstLine + count;
    uint32_t line = firstLine;
    for (;;) {
      const uint32_t neededLine =
          needed != NeededNodes_.end() && *needed <= segment.NodeBefore + count
              ? firstLine + static_cast<uint32_t>(*needed - segment.NodeBefore - 1)
              : endLine;
      const uint32_t unusualLine =
          unusual != chunk.Unusual.end() && *unusual < endLine ? *unusual : endLine;
      const uint32_t next = checkAll ? line : std::min(neededLine, unusualLine);
      if (next >= endLine) break;
      ReadLine(chunk, segment, next, checks);
      line = next + 1;
      if (needed != NeededNodes_.end() && neededLine == next) ++needed;
      if (unusual != chunk.Unusual.end() && unusualLine == next) ++unusual;
    }
    if (tooMany)
      FailTooManyDataLines(chunk.FirstLineIndex + firstLine + count, segment.TimeStep,
                           State_.NodeCount);
  }

  void ReadLine(TChunk& chunk, const TSegment& segment, uint32_t line, TDataLineChecks& checks) {
    const int64_t node = segment.NodeBefore + 1 + (line - segment.FirstLine);
    TNodeUpdate update;
    update.Node = static_cast<int32_t>(node);
    update.Fields = FieldsNeededAt(State_, node);
    try {
      ReadDataLine(chunk.Text(line), segment.Offsets, update.Fields, checks, update.Pressure,
                   update.Concentration);
    } catch (const ECheckFailure& failure) {
      FailAtDataLine(failure, chunk.FirstLineIndex + line, segment.TimeStep, node,
                     chunk.Text(line), segment.Offsets, Options_.DecimalSeparator);
    }
    if (update.Fields != 0) chunk.Updates.push_back(update);
  }

  // Gives the piece's lines to the pass, in order; false once the reading has ended.
  bool HandOn(const TChunk& chunk) {
    if (chunk.ReadFailure) std::rethrow_exception(chunk.ReadFailure);
    if (chunk.Beyond) return false;
    for (std::size_t s = 0; s < chunk.SegmentsUsed; ++s) {
      if (chunk.Failure && chunk.FailureSegment == s) std::rethrow_exception(chunk.Failure);
      const TSegment& segment = chunk.Segments[s];
      Pass_.TakeDataLines(segment.LineCount,
                          {chunk.Updates.data() + segment.FirstUpdate, segment.UpdateCount});
      if (s == chunk.Specials.size()) break;
      const uint32_t line = chunk.Specials[s];
      const std::string_view text = chunk.Text(line);
      if (!text.empty() && !Pass_.HandleHeaderAt(chunk.FirstLineIndex + line, text)) return false;
    }
    if (chunk.ChainEnds) return false;
    if (chunk.TailFailure) std::rethrow_exception(chunk.TailFailure);
    Pass_.PassedLines(chunk.FirstLineIndex + static_cast<int64_t>(chunk.Lines.size()) - 1);
    if (Options_.Progress) Options_.Progress(chunk.ReadEnd, File_.SizeAtOpen());
    return !chunk.EndsFile;
  }

  // What is read behind a piece at first to finish its last line.
  static constexpr std::size_t Overhang = 4096;

  TReadOnlyFile& File_;
  TRunState& State_;
  TNodeFilePass& Pass_;
  const TNodeFileOptions& Options_;
  const std::size_t ChunkBytes_;
  std::vector<int32_t> NeededNodes_;

  std::mutex Mutex_;
  std::condition_variable Changed_;
  // Piece k lives in Chunks_[k % size] from its claim until it has been handed on.
  std::vector<TChunk> Chunks_;
  uint64_t NextClaim_ = 0;
  uint64_t NextNeeded_ = 0;  // the next piece the chain has passed whose needed lines to read
  uint64_t NextMerge_ = 0;
  uint64_t LastChunk_ = NoChunk;
  // The cursor at the start of piece ChainChunk_.
  uint64_t ChainChunk_ = 0;
  TNodeFileCursor Chain_;
  bool ChainStopped_ = false;
  TFieldOffsets Speculated_;
  bool Stop_ = false;
  const unsigned Threads_;
  std::vector<std::thread> Workers_;
};

}  // namespace

void ReadNodeFileInChunks(TReadOnlyFile& File, TRunState& State, TNodeFilePass& Pass,
                          const TNodeFileOptions& Options, const TChunkPlan& Plan) {
  TChunkedPass(File, State, Pass, Options, Plan).Run();
}

}  // namespace zelvane
