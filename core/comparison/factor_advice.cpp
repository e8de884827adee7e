#include "comparison/factor_advice.h"

#include <charconv>
#include <cmath>

#include "comparison/boundary_comparison.h"

namespace zelvane {
namespace {

// Digits at or below which the factor is raised, and from which a close match is suspect.
constexpr int32_t RaiseUpTo = 5;
constexpr int32_t SuspectFrom = 8;

// Digit x 10^K, correctly rounded: read from its decimal text.
double Decimal(int Digit, int K) {
  char text[24];
  char* end = text;
  *end++ = static_cast<char>('0' + Digit);
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, K).ptr;
  double value = 0.0;
  std::from_chars(text, end, value);
  return value;
}

}  // namespace

double RoundedUpTo125(double Value) {
  const int k = static_cast<int>(std::floor(std::log10(Value)));
  // A value a rounding error above 1, 2 or 5 x 10^k is taken as that value.
  constexpr double Tolerance = 1e-12;
  for (const int step : {1, 2, 5}) {
    const double candidate = Decimal(step, k);
    if (Value <= candidate * (1.0 + Tolerance)) return candidate;
  }
  return Decimal(1, k + 1);
}

std::optional<TFactorAdvice> AdviseFactor(double Current, std::optional<double> WorstRelative,
                                          std::optional<bool> Iterative) {
  if (!(Current > 0.0) || !std::isfinite(Current)) return std::nullopt;
  TFactorAdvice advice;
  advice.Current = Current;
  if (!WorstRelative) return advice;  // None

  const std::optional<int32_t> digits = MatchingDigitCount(*WorstRelative);
  advice.WorstDigits = digits;
  if (digits && *digits <= RaiseUpTo) {
    const double aimed = Current * (*WorstRelative / AimedRelativeDifference);
    if (!std::isfinite(aimed)) return std::nullopt;
    advice.Action = TAdviceAction::Raise;
    advice.Suggested = RoundedUpTo125(aimed);
    advice.LowerBound = *WorstRelative >= 1.0;
    return advice;
  }
  // An exact match counts as more than the eight printed digits.
  if (!digits || *digits >= SuspectFrom) {
    if (!Iterative) return std::nullopt;
    if (*Iterative) {
      advice.Action = TAdviceAction::Check;
      advice.Suggested = Current / 10.0;
      return advice;
    }
  }
  advice.Action = TAdviceAction::Keep;
  return advice;
}

}  // namespace zelvane
