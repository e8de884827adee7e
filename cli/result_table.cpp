#include "result_table.h"

#include <string_view>
#include <vector>

#include "result_texts.h"
#include "text_table.h"

namespace zelvane::cli {

std::string ResultTable(const TCheckResults& Results, char DecimalSeparator) {
  // Row 0 holds the headings; then each row's label, the texts of its extreme (with the head
  // difference for a run with gravity) and the time step whose block it was found in.
  const bool head = HasHeadDifferences(Results);
  std::vector<std::vector<std::string>> cells{{""}};
  for (const std::string_view column : ResultColumns) cells[0].emplace_back(column);
  if (head) cells[0].emplace_back(HeadColumn);
  cells[0].emplace_back("Time Step");
  for (const TResultRow& row : ResultRows) {
    const TBoundaryExtreme& extreme = ExtremeOf(Results, row);
    std::vector<std::string>& cellsOfRow = cells.emplace_back(1, std::string(row.Label));
    // A list that compared nothing has no extremes: its start values would read as a perfect
    // match of node 1.
    if (!(RowCompared(Results, row))) {
      cellsOfRow.resize(cells[0].size(), "-");
      continue;
    }
    const TExtremeTexts texts = ExtremeTexts(extreme, DecimalSeparator);
    cellsOfRow.insert(cellsOfRow.end(),
                      {texts.RelativeDifference, texts.Node, texts.Specified, texts.Calculated,
                       texts.MatchingDigits, texts.AbsoluteDifference});
    if (head) cellsOfRow.push_back(texts.HeadDifference);
    cellsOfRow.push_back(std::to_string(extreme.TimeStep));
  }
  return AlignedRows(cells);
}

}  // namespace zelvane::cli
