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
    const TExtremeTexts texts = ExtremeTexts(extreme, DecimalSeparator);
    cells.push_back({std::string(row.Label), texts.RelativeDifference, texts.Node,
                     texts.Specified, texts.Calculated, texts.MatchingDigits,
                     Results.*row.Compared ? std::to_string(extreme.TimeStep) : ""});
  }
  std::string out = AlignedRows(cells);
  if (!Results.PressureCompared) out += "no pressure value was compared\n";
  if (!Results.ConcentrationCompared) out += "no concentration/temperature value was compared\n";
  if (Results.PressureNotCheckable > 0)
    out += NotCheckableText(Results.PressureNotCheckable, "specified-pressure") + "\n";
  if (Results.ConcentrationNotCheckable > 0)
    out += NotCheckableText(Results.ConcentrationNotCheckable,
                            "specified-concentration/temperature") +
           "\n";
  return out;
}

}  // namespace zelvane::cli
