#include "node_file/pass/node_file_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "check_errors.h"
#include "node_file/platform/idle_cores.h"
#include "node_file/pass/node_file_chunks.h"
#include "node_file/lines/node_file_lines.h"
#include "node_file/pass/node_file_pass.h"
#include "node_file/platform/read_only_file.h"
#include "node_file/lines/unended_last_line.h"

namespace zelvane {
namespace {

// More threads than this gain nothing on the memory bus and only cost memory.
constexpr unsigned MaxThreads = 64;
// The pieces the threads take, and how many may be in hand: a few per thread, so that a
// thread always finds one and the buffers are used again while they are still in the cache,
// and no more than 4 MB of them, whatever the number of threads.
constexpr std::size_t LargestChunk = std::size_t{256} << 10;
constexpr std::size_t SmallestChunk = std::size_t{32} << 10;
constexpr std::size_t BytesInHand = std::size_t{4} << 20;

TChunkPlan PlanFor(const TNodeFileOptions& Options) {
  TChunkPlan plan;
  // A core that is busy with other work would share its time between a thread of the pass
  // and that work, and the pass would wait for the thread: by default only idle cores count.
  const unsigned wanted = Options.Threads != 0 ? Options.Threads : IdleCores();
  plan.Threads = std::clamp(wanted, 1u, MaxThreads);
  plan.Window = std::max<std::size_t>(8, 2 * std::size_t{plan.Threads} + 2);
  plan.ChunkBytes = Options.ChunkBytes != 0
                        ? Options.ChunkBytes
                        : std::clamp(BytesInHand / plan.Window, SmallestChunk, LargestChunk);
  return plan;
}

TNodeFileOutcome ReadWholeNodeFile(const std::string& NodeFileName, const TNodeFileSetup& Setup,
                                   TBlockSink& Sink, const TNodeFileOptions& Options);

// The pass by the calling thread alone, front to back. A function of its own, so that the
// compiler keeps the loop over the lines whole.
void ReadAlone(TReadOnlyFile& File, TNodeFilePass& Pass, const TNodeFileOptions& Options) {
  TNodeFileLines lines(File, Options.Progress, TNodeFileLines::DefaultBufferSize,
                       [&Pass] { return Pass.DataLineLength(); });
  lines.StopWhen(Options.Cancel);
  try {
    lines.Run([&Pass](std::string_view Line, bool IsHeader) {
      return Pass.HandleLine(Line, IsHeader);
    });
  } catch (const ECheckFailure& failure) {
    Pass.FailAtCurrentLine(failure, lines.CurrentLine());
  }
}

}  // namespace

TNodeFileOutcome ReadNodeFile(const std::string& NodeFileName, const TNodeFileSetup& Setup,
                              TBlockSink& Sink, const TNodeFileOptions& Options) {
  try {
    return ReadWholeNodeFile(NodeFileName, Setup, Sink, Options);
  } catch (const ECheckFailure& failure) {
    // Every failure of the node file says which file, and where in it when it knows.
    std::string where = "the node file " + NodeFileName;
    if (!failure.Detail().empty()) where += ", " + failure.Detail();
    throw ECheckFailure(failure.Message(), std::move(where));
  }
}

namespace {

TNodeFileOutcome ReadWholeNodeFile(const std::string& NodeFileName, const TNodeFileSetup& Setup,
                                   TBlockSink& Sink, const TNodeFileOptions& Options) {
  TReadOnlyFile file(NodeFileName);
  TNodeFilePass pass(Setup, Sink, Options.DecimalSeparator);
  const std::optional<TUnendedLastLine> lastLine = FindUnendedLastLine(file);
  if (lastLine) file.EndAt(lastLine->Start);
  // Only a file that threads may share is worth asking which cores are idle.
  const TChunkPlan plan =
      file.SizeAtOpen() >= Options.ParallelFromBytes ? PlanFor(Options) : TChunkPlan{};
  if (plan.Threads > 1) {
    ReadNodeFileInChunks(file, pass, Options, plan);
  } else {
    ReadAlone(file, pass, Options);
  }
  // Cancelled after the last block: the pass is cancelled all the same.
  StopIfCancelled(Options.Cancel);
  if (lastLine && !pass.Ended()) {
    const std::string_view text = lastLine->Text();
    if (!pass.HandleUnendedLastLine(text, IsHeaderText(text)))
      pass.Outcome().Account.EndsInsideLine = true;
  }
  if (lastLine && Options.Progress) Options.Progress(file.SizeAtOpen(), file.SizeAtOpen());
  pass.Finish();
  return std::move(pass.Outcome());
}

}  // namespace

}  // namespace zelvane
