#include "node_file/node_file_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <thread>

#include "check_errors.h"
#include "node_file/node_file_chunks.h"
#include "node_file/node_file_lines.h"
#include "node_file/node_file_pass.h"
#include "node_file/read_only_file.h"
#include "node_file/unended_last_line.h"

namespace zelvane {
namespace {

// More threads than this gain nothing on the memory bus and only cost memory.
constexpr unsigned MaxThreads = 64;
// The pieces the threads take, and how many may be in hand: enough that a thread held up by
// the system does not stop the others (16 MB of pieces), at least two per thread.
constexpr std::size_t LargestChunk = std::size_t{256} << 10;
constexpr std::size_t SmallestChunk = std::size_t{64} << 10;
constexpr std::size_t BytesInHand = std::size_t{16} << 20;
constexpr std::size_t MostPiecesInHand = 64;

TChunkPlan PlanFor(const TNodeFileOptions& Options) {
  TChunkPlan plan;
  const unsigned wanted =
      Options.Threads != 0 ? Options.Threads : std::max(std::thread::hardware_concurrency(), 1u);
  plan.Threads = std::min(wanted, MaxThreads);
  const std::size_t perThread = 2 * std::size_t{plan.Threads};
  plan.ChunkBytes = Options.ChunkBytes != 0
                        ? Options.ChunkBytes
                        : std::clamp(BytesInHand / perThread, SmallestChunk, LargestChunk);
  plan.Window = std::max(perThread, std::min(BytesInHand / plan.ChunkBytes, MostPiecesInHand));
  return plan;
}

void ReadWholeNodeFile(const std::string& NodeFileName, TRunState& State,
                       const TNodeFileOptions& Options);

// The pass by the calling thread alone, front to back. A function of its own, so that the
// compiler keeps the loop over the lines whole.
void ReadAlone(TReadOnlyFile& File, TNodeFilePass& Pass, const TNodeFileOptions& Options) {
  TNodeFileLines lines(File, Options.Progress);
  lines.StopWhen(Options.Cancel);
  try {
    lines.Run([&Pass](std::string_view line, bool isHeader) {
      return Pass.HandleLine(line, isHeader);
    });
  } catch (const ECheckFailure& failure) {
    Pass.FailAtCurrentLine(failure, lines.CurrentLine());
  }
}

}  // namespace

void ReadNodeFile(const std::string& NodeFileName, TRunState& State,
                  const TNodeFileOptions& Options) {
  try {
    ReadWholeNodeFile(NodeFileName, State, Options);
  } catch (const ECheckFailure& failure) {
    // Every failure of the node file says which file, and where in it when it knows.
    std::string where = "the node file " + NodeFileName;
    if (!failure.Detail().empty()) where += ", " + failure.Detail();
    throw ECheckFailure(failure.Message(), std::move(where));
  }
}

namespace {

void ReadWholeNodeFile(const std::string& NodeFileName, TRunState& State,
                       const TNodeFileOptions& Options) {
  TReadOnlyFile file(NodeFileName);
  TNodeFilePass pass(State, Options.DecimalSeparator);
  const std::optional<TUnendedLastLine> lastLine = FindUnendedLastLine(file);
  if (lastLine) file.EndAt(lastLine->Start);
  const TChunkPlan plan = PlanFor(Options);
  if (plan.Threads > 1 && file.SizeAtOpen() >= Options.ParallelFromBytes) {
    ReadNodeFileInChunks(file, State, pass, Options, plan);
  } else {
    ReadAlone(file, pass, Options);
  }
  // Cancelled after the last block: the pass is cancelled all the same.
  StopIfCancelled(Options.Cancel);
  if (lastLine && !pass.Ended()) {
    const std::string_view text = lastLine->Text();
    if (!pass.HandleUnendedLastLine(text, IsHeaderText(text)))
      State.Results.NodeFile.EndsInsideLine = true;
  }
  if (lastLine && Options.Progress) Options.Progress(file.SizeAtOpen(), file.SizeAtOpen());
  pass.Finish();
}

}  // namespace

}  // namespace zelvane
