// The outcome of one run as one line of JSON.
#pragma once

#include <string>

#include "check_types.h"

namespace zelvane::cli {

std::string ResultJson(const std::string& Input, const std::string& NodeFile,
                       const TCheckResults& Results, char DecimalSeparator);
std::string ReaderErrorJson(const std::string& Input, const std::string& NodeFile, int32_t Code,
                            const std::string& Detail);
std::string FailureJson(const std::string& Input, const std::string& NodeFile,
                        const std::string& Message);

}  // namespace zelvane::cli
