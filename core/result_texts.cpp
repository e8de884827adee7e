/*
 * Turns results into the strings shown to the user: values go through NumberText with the caller's
 * decimal separator, and node indexes are shown counted from 1.
 */
#include "result_texts.h"

#include <cstdint>

#include "comparison/boundary_comparison.h"
#include "numbers/number_text.h"

namespace zelvane {

std::string_view ModelVersionName(TModelVersion Version) {
  switch (Version) {
    case TModelVersion::Version22: return "2.2";
    case TModelVersion::Version30: return "3.0";
    case TModelVersion::Version40: return "4.0";
    case TModelVersion::Unknown: break;
  }
  return {};
}

TExtremeTexts ExtremeTexts(const TBoundaryExtreme& Extreme, char DecimalSeparator) {
  // Filled by position, so the order must stay that of the fields of TExtremeTexts: all are
  // strings, and a swap would still compile. Node index 0 shows as "1".
  return {NumberText(Extreme.RelativeDifference, DecimalSeparator),
          std::to_string(static_cast<int64_t>(Extreme.NodeIndex) + 1),
          NumberText(Extreme.Specified, DecimalSeparator),
          NumberText(Extreme.Calculated, DecimalSeparator),
          MatchingDigits(Extreme.RelativeDifference),
          NumberText(Extreme.AbsoluteDifference, DecimalSeparator),
          Extreme.HeadDifference ? NumberText(*Extreme.HeadDifference, DecimalSeparator)
                                 : std::string()};
}

bool HasHeadDifferences(const TCheckResults& Results) {
  const TListResult& pressure = Results.Lists[TBoundaryList::Pressure];
  // Only the Max extreme is asked; a pressure list that was not compared answers false whatever
  // Max holds.
  return pressure.Compared && pressure.Max.HeadDifference.has_value();
}

std::string NotCheckableText(int32_t Count, std::string_view List) {
  // Only a Count of exactly 1 takes the singular; 0 reads "0 ... entries are".
  return std::to_string(Count) + " " + std::string(List) +
         (Count == 1 ? " entry is" : " entries are") +
         " set by the user's own code during the run and cannot be checked";
}

}  // namespace zelvane
