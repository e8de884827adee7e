// The outcome of one run as one line of JSON.
#pragma once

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

std::string ResultJson(const TRunFilesJson& Files, const TCheckResults& Results,
                       char DecimalSeparator);
std::string ReaderErrorJson(const TRunFilesJson& Files, int32_t Code, const std::string& Detail);
std::string FailureJson(const TRunFilesJson& Files, const std::string& Message);

}  // namespace zelvane::cli
