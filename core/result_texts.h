// The texts in which results are shown: the same in the window and on the command line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "check_types.h"

namespace zelvane {

// One row of results: relative difference, node number (index + 1), specified and calculated
// value in number text, the matching digits (empty when the difference is not above 0), the
// absolute difference and the head difference (empty where the extreme has none).
struct TExtremeTexts {
  std::string RelativeDifference;
  std::string Node;
  std::string Specified;
  std::string Calculated;
  std::string MatchingDigits;
  std::string AbsoluteDifference;
  std::string HeadDifference;
};

TExtremeTexts ExtremeTexts(const TBoundaryExtreme& Extreme, char DecimalSeparator);

// "1 specified-pressure entry is set by the user's own code during the run and cannot be
// checked": what is said of the Count entries of a list that no run can check.
std::string NotCheckableText(int32_t Count, std::string_view List);

// "2.2", "3.0", "4.0"; empty for Unknown.
std::string_view ModelVersionName(TModelVersion Version);

// The six rows in the order they are shown, with their labels: the four relative extremes and
// the largest absolute difference of each list.
struct TResultRow {
  std::string_view Name;
  std::string_view Label;
  TBoundaryList List;
  const TBoundaryExtreme TListResult::*Extreme;
};
inline constexpr std::array<TResultRow, 6> ResultRows{{
    {"MaxPres", "Max Relative Pressure Difference", TBoundaryList::Pressure, &TListResult::Max},
    {"MinPres", "Min Relative Pressure Difference", TBoundaryList::Pressure, &TListResult::Min},
    {"MaxConc", "Max Relative Concentration/Temperature Difference", TBoundaryList::Concentration,
     &TListResult::Max},
    {"MinConc", "Min Relative Concentration/Temperature Difference", TBoundaryList::Concentration,
     &TListResult::Min},
    {"MaxAbsPres", "Max Absolute Pressure Difference", TBoundaryList::Pressure,
     &TListResult::MaxAbs},
    {"MaxAbsConc", "Max Absolute Concentration/Temperature Difference",
     TBoundaryList::Concentration, &TListResult::MaxAbs},
}};

// The row's extreme in Results, and whether its list was compared at all.
inline const TBoundaryExtreme& ExtremeOf(const TCheckResults& Results, const TResultRow& Row) {
  return Results.Lists[Row.List].*Row.Extreme;
}
inline bool RowCompared(const TCheckResults& Results, const TResultRow& Row) {
  return Results.Lists[Row.List].Compared;
}

// The headings of the six columns every row has.
inline constexpr std::array<std::string_view, 6> ResultColumns{
    "Relative Difference", "Node Numbers",    "Specified Value",
    "Calculated Value",    "Matching Digits", "Absolute Difference"};
// The heading of the column pressures of a run with gravity add.
inline constexpr std::string_view HeadColumn = "Head Difference (m)";

// Whether the results hold a head difference: the pressure list was compared in a run with
// gravity.
bool HasHeadDifferences(const TCheckResults& Results);

}  // namespace zelvane
