/*
 * Builds one row per entry of Results.Steps, with the column groups driven by StepColumns.
 * StepTable walks that array once for the headings and once per block for the cells, so the two
 * line up only while both walks add the same number of cells per group. AlignedRows then lays out
 * the finished rows.
 */
#include "step_table.h"

#include <array>
#include <optional>
#include <vector>

#include "numbers/number_text.h"
#include "result_texts.h"
#include "text_table.h"

namespace zelvane::cli {
namespace {

struct TStepColumn {
  std::string_view Heading;
  TBoundaryList List;
  // Selects the Max or Min member of a block; indexing the result by List gives one optional
  // extreme.
  TPerList<std::optional<TBoundaryExtreme>> TStepExtremes::*Extreme;
  bool Pressure;
};
constexpr std::array<TStepColumn, 4> StepColumns{{
    {"Max Pressure Difference", TBoundaryList::Pressure, &TStepExtremes::Max, true},
    {"Min Pressure Difference", TBoundaryList::Pressure, &TStepExtremes::Min, true},
    {"Max Concentration Difference", TBoundaryList::Concentration, &TStepExtremes::Max, false},
    {"Min Concentration Difference", TBoundaryList::Concentration, &TStepExtremes::Min, false},
}};

}  // namespace

std::string StepTable(const TCheckResults& Results, char DecimalSeparator) {
  const bool head = HasHeadDifferences(Results);
  std::vector<std::vector<std::string>> rows{{"Time Step", "Time"}};
  for (const TStepColumn& column : StepColumns) {
    rows[0].insert(rows[0].end(),
                   {std::string(column.Heading), "Node", "Digits", "Absolute Difference"});
    if (head && column.Pressure) rows[0].emplace_back(HeadColumn);
  }
  for (const TStepExtremes& step : Results.Steps) {
    std::vector<std::string>& row = rows.emplace_back();
    row.push_back(std::to_string(step.TimeStep));
    row.push_back(step.Time ? NumberText(*step.Time, DecimalSeparator) : "-");
    for (const TStepColumn& column : StepColumns) {
      const bool withHead = head && column.Pressure;
      const std::optional<TBoundaryExtreme>& extreme = (step.*column.Extreme)[column.List];
      if (!extreme) {
        // Fills the whole group, 4 cells or 5 with the head column, as the heading loop did; with
        // fewer, later groups would slide left under the wrong headings.
        row.insert(row.end(), withHead ? 5 : 4, "-");
        continue;
      }
      const TExtremeTexts texts = ExtremeTexts(*extreme, DecimalSeparator);
      row.insert(row.end(), {texts.RelativeDifference, texts.Node, texts.MatchingDigits,
                             texts.AbsoluteDifference});
      if (withHead) row.push_back(texts.HeadDifference);
    }
  }
  return AlignedRows(rows);
}

}  // namespace zelvane::cli
