#include "node_file_reader.h"

#include <algorithm>
#include <string_view>
#include <thread>

#include "node_file_chunks.h"
#include "node_file_lines.h"
#include "node_file_pass.h"
#include "read_only_file.h"

namespace zelvane {
namespace {

// More threads than this gain nothing on the memory bus and only cost memory.
constexpr unsigned MaxThreads = 64;
// The pieces the threads take; smaller ones for many threads keep the pieces in hand (two per
// thread) within 16 MB.
constexpr std::size_t LargestChunk = std::size_t{256} << 10;
constexpr std::size_t SmallestChunk = std::size_t{64} << 10;
constexpr std::size_t BytesInHand = std::size_t{16} << 20;

unsigned ThreadsFor(const TNodeFileOptions& Options) {
  const unsigned wanted =
      Options.Threads != 0 ? Options.Threads : std::max(std::thread::hardware_concurrency(), 1u);
  return std::min(wanted, MaxThreads);
}

std::size_t ChunkBytesFor(const TNodeFileOptions& Options, unsigned Threads) {
  if (Options.ChunkBytes != 0) return Options.ChunkBytes;
  return std::clamp(BytesInHand / (2 * std::size_t{Threads}), SmallestChunk, LargestChunk);
}

}  // namespace

void ReadNodeFile(const std::string& NodeFileName, TRunState& State,
                  const TNodeFileOptions& Options) {
  TReadOnlyFile file(NodeFileName);
  TNodeFilePass pass(State, Options.DecimalSeparator);
  const unsigned threads = ThreadsFor(Options);
  if (threads > 1 && file.SizeAtOpen() >= Options.ParallelFromBytes) {
    ReadNodeFileInChunks(file, State, pass, Options, threads, ChunkBytesFor(Options, threads));
    return;
  }
  TNodeFileLines(file, Options.Progress).Run([&pass](std::string_view line, bool isHeader) {
    return pass.HandleLine(line, isHeader);
  });
}

}  // namespace zelvane
