// What the relative differences mean for a run: the note on a list whose largest relative
// difference is that of a specified value of 0, and the advice on GNUP and GNUU.
#pragma once

#include <optional>
#include <string>

#include "check_types.h"
#include "run/run_parameters.h"

namespace zelvane {

// When the list's largest relative difference Max is that of a specified value of 0 (and not
// 0 itself): what that difference means, with the entry's absolute difference (and head)
// beside the magnitudes of the list's other specified values.
std::optional<std::string> ZeroSpecifiedValueText(TBoundaryList List, const TBoundaryExtreme& Max,
                                                  const THeldValues& Held, char DecimalSeparator);

// The advice on the list's factor, with its text; empty where the input file does not give
// what the rule needs. Compared: whether any entry of the list was compared.
std::optional<TFactorAdvice> ListAdvice(TBoundaryList List, bool Compared, const THeldValues& Held,
                                        const reader::TRunParameters& Parameters,
                                        char DecimalSeparator);

}  // namespace zelvane
