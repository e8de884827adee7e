// What kind of the run's files a file looks like, for a file given as the input file that the
// reader could not read: a node file, an element file, a file list, a time-dependent boundary
// file or an initial-conditions or restart file chosen by mistake.
#pragma once

#include <optional>
#include <string>

namespace zelvane::reader {

// "a node file (the model's nodewise results)", ..., from the file's first lines and its
// name; none when it looks like none of them.
std::optional<std::string> RunFileKindOf(const std::string& Path);

}  // namespace zelvane::reader
