// The report: one self-contained HTML page of a run. Its charts are drawn in the browser by
// the charting library inlined into the page, from the run's figures as one JSON text; the
// tables and notes stand in the page itself.
#pragma once

#include <string>

#include "report_run.h"

namespace zelvane::report {

// The page: the run's files, the warnings that the verdict covers less than the run, the
// extremes as in the table with the notes and advice, the charts, the worst entries of each
// list and the entries never compared. It loads nothing from elsewhere.
std::string ReportPage(const TReportRun& Run);

// Writes the page to FileName, replacing it only once complete. Fails with ECheckFailure
// "Cannot write the report <name>: <why>".
void WriteReport(const std::string& FileName, const TReportRun& Run);

}  // namespace zelvane::report
