// Sizes beyond the machine's memory, refused before they are asked for.
#pragma once

#include <cstdint>

namespace zelvane {

// Throws std::bad_alloc when Bytes exceed the machine's physical memory: the system would
// otherwise grant them lazily and end the process when the pages are touched.
void EnsureMemoryFor(uint64_t Bytes);

}  // namespace zelvane
