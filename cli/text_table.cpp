/*
 * Lays out rows in two passes: the first finds each column's width in bytes, the second pads and
 * joins the texts.
 */
#include "text_table.h"

#include <algorithm>

namespace zelvane::cli {

std::string AlignedRows(const std::vector<std::vector<std::string>>& Rows) {
  constexpr std::size_t ColumnGap = 2;
  std::vector<std::size_t> widths;
  for (const auto& row : Rows) {
    // Rows may differ in length; a new column starts at width 0.
    if (widths.size() < row.size()) widths.resize(row.size());
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string out;
  for (const auto& row : Rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c != 0) line.append(ColumnGap, ' ');
      line += row[c];
      line.append(widths[c] - row[c].size(), ' ');
    }
    // For a line of blanks only, npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

}  // namespace zelvane::cli
