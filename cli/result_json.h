// The outcome of one run as one line of JSON.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "check_types.h"

namespace zelvane::cli {

// The files of one run as known before it: input, node file, and the file list with its
// time-dependent boundary files (empty when none is used).
struct TRunFilesJson {
  const std::string& Input;
  const std::string& NodeFile;
  const std::string& FileList;
  const std::vector<std::string>& BoundaryFiles;
};

// What a run's object holds beyond the four extremes: "steps" (each compared block's own
// extremes) and "worst" (the Worst entries of each list with the largest differences).
struct TResultDetail {
  bool Steps = false;
  std::size_t Worst = 0;  // 0: no "worst"
};

std::string ResultJson(const TRunFilesJson& Files, const TCheckResults& Results,
                       char DecimalSeparator, const TResultDetail& Detail = {});
std::string ReaderErrorJson(const TRunFilesJson& Files, int32_t Code, const std::string& Detail);
std::string FailureJson(const TRunFilesJson& Files, const std::string& Message,
                        const std::string& Detail);

}  // namespace zelvane::cli
