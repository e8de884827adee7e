// The node file pass shared out between threads.
#pragma once

#include <cstddef>

#include "check_types.h"
#include "node_file_pass.h"
#include "node_file_reader.h"
#include "read_only_file.h"

namespace zelvane {

// Reads File with Threads threads (the calling thread one of them) in pieces of ChunkBytes,
// and hands what the lines do to Pass in file order on the calling thread, so that the run
// ends exactly as if Pass had been given every line in turn. Each thread finds the lines of
// its piece and checks their fields; the few lines that matter beyond that (headers, the
// lists' nodes, fields that are not plainly numbers) are worked out once the lines before
// the piece are known.
void ReadNodeFileInChunks(TReadOnlyFile& File, TRunState& State, TNodeFilePass& Pass,
                          const TNodeFileOptions& Options, unsigned Threads,
                          std::size_t ChunkBytes);

}  // namespace zelvane
