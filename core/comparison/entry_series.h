// An entry's values over the run, thinned evenly so that any run keeps a bounded number.
#pragma once

#include <cstddef>

#include "check_types.h"

namespace zelvane {

// Adds the entry's values at the block just compared, when the series keeps that block:
// every Series.Every-th one from the first. At Limit points (even, 2 or more) the series
// keeps every other point and from then on every other block of those it kept before.
void AddToSeries(TEntrySeries& Series, const TEntryPoint& Point, std::size_t Limit);

// The points each entry keeps when a run keeps series of Entries entries within Budget points
// in all: an even number from 16 to 512.
std::size_t SeriesPointsPerEntry(std::size_t Entries, std::size_t Budget);

}  // namespace zelvane
