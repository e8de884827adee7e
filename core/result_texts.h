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

// The six rows in the order they are shown, with their labels: the four relative extremes and
// the largest absolute difference of each list.
struct TResultRow {
  std::string_view Name;
  std::string_view Label;
  const TBoundaryExtreme TCheckResults::*Extreme;
  // Whether the extreme's list was compared at all.
  const bool TCheckResults::*Compared;
};
inline constexpr std::array<TResultRow, 6> ResultRows{{
    {"MaxPres", "Max Relative Pressure Difference", &TCheckResults::MaxPres,
     &TCheckResults::PressureCompared},
    {"MinPres", "Min Relative Pressure Difference", &TCheckResults::MinPres,
     &TCheckResults::PressureCompared},
    {"MaxConc", "Max Relative Concentration/Temperature Difference", &TCheckResults::MaxConc,
     &TCheckResults::ConcentrationCompared},
    {"MinConc", "Min Relative Concentration/Temperature Difference", &TCheckResults::MinConc,
     &TCheckResults::ConcentrationCompared},
    {"MaxAbsPres", "Max Absolute Pressure Difference", &TCheckResults::MaxAbsPres,
     &TCheckResults::PressureCompared},
    {"MaxAbsConc", "Max Absolute Concentration/Temperature Difference",
     &TCheckResults::MaxAbsConc, &TCheckResults::ConcentrationCompared},
}};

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
