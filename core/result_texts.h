// The texts in which results are shown: the same in the window and on the command line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "check_types.h"

namespace zelvane {

// One row of results: relative difference, node number (index + 1), specified and calculated
// value in number text, and the matching digits (empty when the difference is not above 0).
struct TExtremeTexts {
  std::string RelativeDifference;
  std::string Node;
  std::string Specified;
  std::string Calculated;
  std::string MatchingDigits;
};

TExtremeTexts ExtremeTexts(const TBoundaryExtreme& Extreme, char DecimalSeparator);

// "1 specified-pressure entry is set by the user's own code during the run and cannot be
// checked": what is said of the Count entries of a list that no run can check.
std::string NotCheckableText(int32_t Count, std::string_view List);

// The four rows in the order they are shown, with their labels.
struct TResultRow {
  std::string_view Name;
  std::string_view Label;
  const TBoundaryExtreme TCheckResults::*Extreme;
  // Whether the extreme's list was compared at all.
  const bool TCheckResults::*Compared;
};
inline constexpr std::array<TResultRow, 4> ResultRows{{
    {"MaxPres", "Max Relative Pressure Difference", &TCheckResults::MaxPres,
     &TCheckResults::PressureCompared},
    {"MinPres", "Min Relative Pressure Difference", &TCheckResults::MinPres,
     &TCheckResults::PressureCompared},
    {"MaxConc", "Max Relative Concentration/Temperature Difference", &TCheckResults::MaxConc,
     &TCheckResults::ConcentrationCompared},
    {"MinConc", "Min Relative Concentration/Temperature Difference", &TCheckResults::MinConc,
     &TCheckResults::ConcentrationCompared},
}};

// The headings of the five columns.
inline constexpr std::array<std::string_view, 5> ResultColumns{
    "Relative Difference", "Node Numbers", "Specified Value", "Calculated Value",
    "Matching Digits"};

}  // namespace zelvane
