// The rule for GNUP and GNUU. The model holds a specified value with a source of the factor
// times the value's mismatch, so once a node is held its mismatch falls tenfold for every
// tenfold factor, up to the node file's eight printed digits; too large a factor harms what
// the node file cannot show when an iterative solver or non-linear iterations solve the run.
#pragma once

#include <optional>

#include "check_types.h"

namespace zelvane {

// The relative difference the rule aims the worst entry at: about seven matching digits.
inline constexpr double AimedRelativeDifference = 3.1622776601683794e-7;  // 10^-6.5

// What the rule says for a factor of Current (above 0) when the largest relative difference of
// a compared entry whose specified value is not 0 is WorstRelative (empty: no such entry was
// compared). Iterative: the list's solver is not DIRECT or ITRMAX is above 1; empty where the
// input file does not say. Matching digits of 5 or fewer: raise to Current x WorstRelative /
// 10^-6.5 rounded up to 1, 2 or 5 x 10^k (a lower bound where WorstRelative is 1 or more); 8
// or more (or an exact match) with an iterative solve: check, with a tenth of the factor;
// otherwise keep. Empty where the rule needs what is not known, or Current is not above 0.
// Factor and Text are left to the caller.
std::optional<TFactorAdvice> AdviseFactor(double Current, std::optional<double> WorstRelative,
                                          std::optional<bool> Iterative);

// The smallest value of the form 1, 2 or 5 x 10^k not below Value (above 0).
double RoundedUpTo125(double Value);

}  // namespace zelvane
