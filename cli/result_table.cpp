#include "result_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "result_texts.h"

namespace zelvane::cli {
namespace {

constexpr std::size_t ColumnGap = 2;

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out.append(text);
  out.append(width - text.size(), ' ');
}

}  // namespace

std::string ResultTable(const TCheckResults& Results, char DecimalSeparator) {
  // Row 0 holds the headings; rows 1 to 4 the label and the five texts of each extreme.
  std::array<std::array<std::string, 6>, 5> cells;
  for (std::size_t c = 0; c < ResultColumns.size(); ++c) cells[0][c + 1] = ResultColumns[c];
  for (std::size_t r = 0; r < ResultRows.size(); ++r) {
    const TExtremeTexts texts = ExtremeTexts(Results.*ResultRows[r].Extreme, DecimalSeparator);
    cells[r + 1] = {std::string(ResultRows[r].Label), texts.RelativeDifference, texts.Node,
                    texts.Specified, texts.Calculated, texts.MatchingDigits};
  }
  std::array<std::size_t, 6> widths{};
  for (const auto& row : cells)
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());

  std::string out;
  for (const auto& row : cells) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c != 0) line.append(ColumnGap, ' ');
      AppendPadded(line, row[c], widths[c]);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  if (!Results.PressureCompared) out += "no pressure value was compared\n";
  if (!Results.ConcentrationCompared) out += "no concentration/temperature value was compared\n";
  return out;
}

}  // namespace zelvane::cli
