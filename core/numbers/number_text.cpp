#include "numbers/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zelvane {

namespace {

constexpr int ShownDigits = 15;
// Digits taken from the double before the cut to ShownDigits. Rounding twice is deliberate:
// 999999999999999.5 shows as 1E15, and 0.1 + 0.2 as 0.3.
constexpr int ExactDigits = 18;

}  // namespace

std::string NumberText(double Value, char DecimalSeparator) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  if (Value == 0.0) return "0";

  // "d.ddddddddddddddddde+x": ExactDigits digits correctly rounded from the exact double, with
  // a carry into a new leading digit already reflected in the exponent.
  char scientific[32];
  const auto written = std::to_chars(scientific, scientific + sizeof scientific,
                                     std::fabs(Value), std::chars_format::scientific,
                                     ExactDigits - 1);
  char digits[ExactDigits];
  digits[0] = scientific[0];
  std::memcpy(digits + 1, scientific + 2, ExactDigits - 1);
  const char* exponentText = scientific + ExactDigits + 2;  // just past the 'e'
  const bool negativeExponent = *exponentText == '-';
  int exponent = 0;
  std::from_chars(exponentText + 1, written.ptr, exponent);
  // E as in 10^(E-1) <= |Value| < 10^E.
  int E = (negativeExponent ? -exponent : exponent) + 1;

  int count = ShownDigits;
  if (digits[ShownDigits] >= '5') {
    int i = ShownDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';
      ++E;
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  char text[32];
  char* out = text;
  if (Value < 0) *out++ = '-';
  if (E > ShownDigits || E < -3) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = DecimalSeparator;
      out = std::copy(digits + 1, digits + count, out);
    }
    *out++ = 'E';
    const int shownExponent = E - 1;
    if (shownExponent < 0) *out++ = '-';
    out = std::to_chars(out, text + sizeof text, std::abs(shownExponent)).ptr;
  } else if (E <= 0) {
    *out++ = '0';
    *out++ = DecimalSeparator;
    out = std::fill_n(out, -E, '0');
    out = std::copy(digits, digits + count, out);
  } else {
    const int whole = E < count ? E : count;
    out = std::copy(digits, digits + whole, out);
    out = std::fill_n(out, E - whole, '0');
    if (count > E) {
      *out++ = DecimalSeparator;
      out = std::copy(digits + E, digits + count, out);
    }
  }
  return std::string(text, out);
}

}  // namespace zelvane
