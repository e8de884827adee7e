// The figures the page's charts draw, as one JSON text: the run's steps, the extremes of each
// step, each entry's worst difference and values over the run, and the nodes' places.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check_types.h"
#include "report_run.h"

namespace zelvane::report {

// Why an entry was never compared, in words.
std::string_view NeverComparedReason(const TCheckResults& Results, const TEntryWorst& Entry,
                                     TBoundaryList List);

// The entries whose values over the run the page carries, as positions in the list: its
// SeriesEntries worst, then the next worst while the list's points stay within PointsPerList.
inline constexpr std::size_t SeriesEntries = 20;
inline constexpr std::size_t PointsPerList = 4096;
std::vector<std::size_t> EntriesWithSeries(const std::vector<TEntryWorst>& Entries);

// The JSON text, safe inside a script element of the page.
std::string PageData(const TReportRun& Run);

}  // namespace zelvane::report
