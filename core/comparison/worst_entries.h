// The boundary entries that met their specified values least well over a run.
#pragma once

#include <cstddef>
#include <vector>

#include "check_types.h"

namespace zelvane {

// The positions in Entries of the Count compared entries with the largest differences,
// largest first; of equal differences the earlier entry in the list comes first. Entries
// never compared take no place.
std::vector<std::size_t> WorstEntries(const std::vector<TEntryWorst>& Entries, std::size_t Count);

}  // namespace zelvane
