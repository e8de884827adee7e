// Rows of texts in columns, as the command line prints its tables.
#pragma once

#include <string>
#include <vector>

namespace zelvane::cli {

// Each row on its own line, each column as wide as its widest text and two blanks apart;
// no blanks at the end of a line.
std::string AlignedRows(const std::vector<std::vector<std::string>>& Rows);

}  // namespace zelvane::cli
