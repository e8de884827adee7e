/*
 * Builds one text block per boundary list and joins them, pressure first. WorstEntries picks
 * positions in a list's Entries, ListTable turns each into a row of texts, and AlignedRows pads
 * the rows.
 */
#include "worst_table.h"

#include <string_view>
#include <vector>

#include "comparison/worst_entries.h"
#include "result_texts.h"
#include "text_table.h"

namespace zelvane::cli {
namespace {

std::string ListTable(std::string_view Heading, const std::vector<TEntryWorst>& Entries,
                      std::size_t Count, bool Head, char DecimalSeparator) {
  const std::vector<std::size_t> worst = WorstEntries(Entries, Count);
  // Nothing chosen gives an empty text without even the heading, which WorstTable relies on when
  // it joins the two.
  if (worst.empty()) return {};
  std::vector<std::vector<std::string>> rows{{"Node Numbers", "Time Step"}};
  // The node column already stands first, ahead of the time step, so it is skipped here. The cells
  // below are written out by hand and must keep the order of the remaining ResultColumns.
  for (const std::string_view column : ResultColumns)
    if (column != "Node Numbers") rows[0].emplace_back(column);
  if (Head) rows[0].emplace_back(HeadColumn);
  for (const std::size_t entry : worst) {
    const TBoundaryExtreme& extreme = Entries[entry].Worst;
    const TExtremeTexts texts = ExtremeTexts(extreme, DecimalSeparator);
    std::vector<std::string>& row = rows.emplace_back(std::vector<std::string>{
        texts.Node, std::to_string(extreme.TimeStep), texts.RelativeDifference,
        texts.Specified, texts.Calculated, texts.MatchingDigits, texts.AbsoluteDifference});
    if (Head) row.push_back(texts.HeadDifference);
  }
  return std::string(Heading) + "\n" + AlignedRows(rows);
}

}  // namespace

std::string WorstTable(const TCheckResults& Results, std::size_t Count, char DecimalSeparator) {
  const std::string pressure =
      ListTable("Worst specified-pressure entries", Results.Lists[TBoundaryList::Pressure].Entries,
                Count, HasHeadDifferences(Results), DecimalSeparator);
  const std::string concentration =
      ListTable("Worst specified-concentration/temperature entries",
                Results.Lists[TBoundaryList::Concentration].Entries, Count, false, DecimalSeparator);
  // The blank line goes only between two non-empty tables, so a single one has no stray line
  // before or after it.
  return pressure + (!pressure.empty() && !concentration.empty() ? "\n" : "") + concentration;
}

}  // namespace zelvane::cli
