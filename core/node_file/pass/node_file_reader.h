// The one pass over a node output file that a check run makes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "check_errors.h"
#include "node_file/node_file_block.h"

namespace zelvane {

// Called after each block read from the node file with the bytes read so far and the file's
// size at open. Blocks are large, so the hook costs nothing measurable.
using TNodeFileProgress = std::function<void(uint64_t BytesRead, uint64_t FileSize)>;

struct TNodeFileOptions {
  char DecimalSeparator = '.';
  TNodeFileProgress Progress;  // may be empty; always called on the calling thread
  // Threads that share the pass; 0 takes one per idle core (IdleCores). A file below
  // ParallelFromBytes is read by the calling thread alone, as starting threads would cost more than they save.
  unsigned Threads = 0;
  uint64_t ParallelFromBytes = uint64_t{8} << 20;
  // The size of the pieces the threads take in turn; 0 chooses from the thread count. Tests
  // make it small so that small files are cut everywhere.
  std::size_t ChunkBytes = 0;
  // Set by another thread to stop the pass, which looks at it before each block it reads and
  // each piece it takes, and then ends with ECheckCancelled. May be null.
  const std::atomic<bool>* Cancel = nullptr;
};

// Ends the pass with ECheckCancelled once Cancel is set.
inline void StopIfCancelled(const std::atomic<bool>* Cancel) {
  if (Cancel != nullptr && Cancel->load(std::memory_order_relaxed)) throw ECheckCancelled();
}

// Reads the node file NodeFileName front to back: reads the calculated pressure and
// concentration/temperature of every data line of a time step block whose number is above 0
// (0 and above where Setup.StepZeroSolved) and hands each block with all Setup.NodeCount
// nodes on to Sink, in file order, on the calling thread. Tells what it found of the file:
// its blocks, the table of solved steps, the number of the last time step header, and whether
// the model's run ended on an error. The file is closed on every way out. Fails with
// ECheckFailure (input/output errors, a bad time step number, too many data lines, a bad
// number field, or what Sink throws): of several failures, the one earliest in the file.
// However many threads read it, the outcome is that of one thread reading the file front to
// back. Ends with ECheckCancelled, its threads gone and the file closed, when Options.Cancel
// is set before the pass has read the whole file.
TNodeFileOutcome ReadNodeFile(const std::string& NodeFileName, const TNodeFileSetup& Setup,
                              TBlockSink& Sink, const TNodeFileOptions& Options);

}  // namespace zelvane
