/*
 * Recognizes the heading of the table of steps, turns a row below it into a TSolvedSteps and finds
 * the row of a given step. A row is taken apart from left to right by one TWords, whose calls of
 * Next must come in the order of the columns.
 */
#include "node_file/header/solved_steps_table.h"

#include <algorithm>
#include <charconv>

namespace zelvane {
namespace {

// Splits a line into its blank-separated words, one at a time.
class TWords {
 public:
  explicit TWords(std::string_view Line) : Rest_(Line) {}
  std::string_view Next() {
    const std::size_t start = Rest_.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    Rest_.remove_prefix(start);
    const std::size_t end = std::min(Rest_.find(' '), Rest_.size());
    const std::string_view word = Rest_.substr(0, end);
    Rest_.remove_prefix(end);
    return word;
  }

 private:
  std::string_view Rest_;
};

// The empty word that Next gives at the line's end fails too, so a row cut short gives no value.
std::optional<int32_t> StepNumber(std::string_view Word) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Word.data(), Word.data() + Word.size(), value);
  if (error != std::errc() || end != Word.data() + Word.size() || value < 0) return std::nullopt;
  return value;
}

bool IsPrintedFlag(std::string_view Word) { return Word == "Y" || Word == "N"; }

}  // namespace

bool IsSolvedStepsHeading(std::string_view Line) {
  return Line.starts_with("##") && Line.find("Latest time step computed") != std::string_view::npos;
}

std::optional<TSolvedSteps> SolvedStepsRow(std::string_view Line) {
  if (!Line.starts_with("##")) return std::nullopt;
  TWords words(Line.substr(2));
  const std::optional<int32_t> step = StepNumber(words.Next());
  const std::string_view time = words.Next();
  if (!step || time.empty()) return std::nullopt;
  // Pressure's pair comes first: "## 5 3.0E+02 Y 5 N 4" gives step 5, solved at 5 and 4.
  std::optional<int32_t> solved[2];
  for (std::optional<int32_t>& latest : solved) {
    if (!IsPrintedFlag(words.Next())) return std::nullopt;
    latest = StepNumber(words.Next());
    if (!latest) return std::nullopt;
  }
  return TSolvedSteps{*step, *solved[0], *solved[1], std::string(time)};
}

const TSolvedSteps* FindSolvedSteps(const std::vector<TSolvedSteps>& Rows, int32_t Step) {
  const auto row = std::lower_bound(Rows.begin(), Rows.end(), Step,
                                    [](const TSolvedSteps& R, int32_t S) { return R.Step < S; });
  // lower_bound stops at the first step not below Step: among 1, 5 and 10, a search for 7 stops at
  // 10 and gives null.
  return row != Rows.end() && row->Step == Step ? &*row : nullptr;
}

}  // namespace zelvane
