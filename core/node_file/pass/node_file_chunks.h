// The node file pass shared out between threads.
#pragma once

#include <cstddef>

#include "node_file/pass/node_file_pass.h"
#include "node_file/pass/node_file_reader.h"
#include "node_file/platform/read_only_file.h"

namespace zelvane {

struct TChunkPlan {
  unsigned Threads = 1;        // the calling thread one of them
  std::size_t ChunkBytes = 1;  // the size of the pieces
  std::size_t Window = 2;      // the pieces in hand at most, from the next to hand on
};

// Reads File with Plan.Threads threads in pieces, and hands what the lines do to Pass in file
// order on the calling thread, so that the run ends exactly as if Pass had been given every
// line in turn. The other threads find the lines of the pieces ahead and check their fields;
// the calling thread gives Pass the few lines that matter beyond that (headers, the lists'
// nodes, fields that are not plainly numbers) and only counts the others. Pieces of very
// short or very long lines, and any piece it would otherwise wait for, it reads itself.
void ReadNodeFileInChunks(TReadOnlyFile& File, TNodeFilePass& Pass,
                          const TNodeFileOptions& Options, const TChunkPlan& Plan);

}  // namespace zelvane
