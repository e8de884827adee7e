// A file written whole or not at all: the text goes to a new file in the same folder, which
// then takes the name, replacing any file of that name (on Windows too).
#pragma once

#include <string>
#include <string_view>

namespace zelvane::report {

// Writes Text to FileName. On failure FileName is as it was, nothing is left beside it, and
// the result is the system's reason; empty on success.
std::string ReplaceFileContent(const std::string& FileName, std::string_view Text);

}  // namespace zelvane::report
