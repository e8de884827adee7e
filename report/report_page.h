// The report: one self-contained HTML page of a run, with its charts inline.
#pragma once

#include <optional>
#include <string>

#include "check_types.h"
#include "node_file/node_places.h"

namespace zelvane::report {

struct TReportRun {
  std::string InputFile;
  std::string NodeFile;
  // The run's results, with each block's own extremes and each entry's largest difference.
  TCheckResults Results;
  // Where the boundary nodes lie; none when the node file has no coordinate columns.
  std::optional<TNodePlaces> Places;
  char DecimalSeparator = '.';
};

// The page: the run's files, the four extremes as in the table, and the three charts. It
// loads nothing from elsewhere. A QApplication must exist.
std::string ReportPage(const TReportRun& Run);

// Writes the page to FileName, making a QApplication on the offscreen platform for the charts
// when the program has none. Fails with ECheckFailure "Cannot write the report <name>: <why>".
void WriteReport(const std::string& FileName, const TReportRun& Run);

}  // namespace zelvane::report
