// Where --report may write: to an HTML page, never over a file of the run it reports.
#pragma once

#include <string>
#include <vector>

#include "run_files.h"

namespace zelvane::cli {

// Why the report may not go to Report (as given on the command line; Path is where it is),
// or empty when it may: "--report <Report>: the report would replace the run's <what> <path>"
// when it is one of RunFiles on disk, whatever its name; "--report <Report>: the name must end
// in .html or .htm" otherwise.
std::string ReportFileRefusal(const std::string& Report, const std::string& Path,
                              const std::vector<TRunFile>& RunFiles);

}  // namespace zelvane::cli
