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

std::string NotCheckableLine(int32_t Count, std::string_view List) {
  return std::to_string(Count) + " " + std::string(List) +
         (Count == 1 ? " entry is" : " entries are") +
         " set by the user's own code during the run and cannot be checked\n";
}

}  // namespace

std::string ResultTable(const TCheckResults& Results, char DecimalSeparator) {
  // Row 0 holds the headings; rows 1 to 4 the label, the five texts of each extreme and the
  // time step whose block it was found in.
  std::array<std::array<std::string, 7>, 5> cells;
  for (std::size_t c = 0; c < ResultColumns.size(); ++c) cells[0][c + 1] = ResultColumns[c];
  cells[0][6] = "Time Step";
  for (std::size_t r = 0; r < ResultRows.size(); ++r) {
    const TBoundaryExtreme& extreme = Results.*ResultRows[r].Extreme;
    const TExtremeTexts texts = ExtremeTexts(extreme, DecimalSeparator);
    cells[r + 1] = {std::string(ResultRows[r].Label), texts.RelativeDifference, texts.Node,
                    texts.Specified, texts.Calculated, texts.MatchingDigits,
                    Results.*ResultRows[r].Compared ? std::to_string(extreme.TimeStep) : ""};
  }
  std::array<std::size_t, 7> widths{};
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
  if (Results.PressureNotCheckable > 0)
    out += NotCheckableLine(Results.PressureNotCheckable, "specified-pressure");
  if (Results.ConcentrationNotCheckable > 0)
    out += NotCheckableLine(Results.ConcentrationNotCheckable, "specified-concentration/temperature");
  return out;
}

}  // namespace zelvane::cli
