#include "result_table.h"

#include <string_view>
#include <vector>

#include "result_texts.h"
#include "text_table.h"

namespace zelvane::cli {

std::string ResultTable(const TCheckResults& Results, char DecimalSeparator) {
  // Row 0 holds the headings; rows 1 to 4 the label, the five texts of each extreme and the
  // time step whose block it was found in.
  std::vector<std::vector<std::string>> cells{{""}};
  for (const std::string_view column : ResultColumns) cells[0].emplace_back(column);
  cells[0].emplace_back("Time Step");
  for (const TResultRow& row : ResultRows) {
    const TBoundaryExtreme& extreme = Results.*row.Extreme;
    // A list that compared nothing has no extremes: its start values would read as a perfect
    // match of node 1.
    if (!(Results.*row.Compared)) {
      cells.push_back({std::string(row.Label), "-", "-", "-", "-", "-", "-"});
      continue;
    }
    const TExtremeTexts texts = ExtremeTexts(extreme, DecimalSeparator);
    cells.push_back({std::string(row.Label), texts.RelativeDifference, texts.Node,
                     texts.Specified, texts.Calculated, texts.MatchingDigits,
                     std::to_string(extreme.TimeStep)});
  }
  return AlignedRows(cells);
}

}  // namespace zelvane::cli
