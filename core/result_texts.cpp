#include "result_texts.h"

#include <cstdint>

#include "boundary_comparison.h"
#include "number_text.h"

namespace zelvane {

TExtremeTexts ExtremeTexts(const TBoundaryExtreme& Extreme, char DecimalSeparator) {
  return {NumberText(Extreme.RelativeDifference, DecimalSeparator),
          std::to_string(static_cast<int64_t>(Extreme.NodeIndex) + 1),
          NumberText(Extreme.Specified, DecimalSeparator),
          NumberText(Extreme.Calculated, DecimalSeparator),
          MatchingDigits(Extreme.RelativeDifference)};
}

}  // namespace zelvane
