#include "text/value_number.h"

#include <charconv>
#include <string>
#include <system_error>

namespace zelvane::reader {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The parts of a real's text; false when the text is not a real.
struct TRealParts {
  bool Negative = false;
  std::string_view Mantissa;  // digits with at most one "."
  std::string_view Exponent;  // sign and digits after the exponent letter, may be empty
};

bool SplitReal(std::string_view Text, TRealParts& Parts) {
  std::size_t i = 0;
  if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) Parts.Negative = Text[i++] == '-';
  std::size_t mantissaStart = i;
  std::size_t digits = 0;
  while (i < Text.size() && IsDigit(Text[i])) ++i, ++digits;
  if (i < Text.size() && Text[i] == '.') {
    ++i;
    while (i < Text.size() && IsDigit(Text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  Parts.Mantissa = Text.substr(mantissaStart, i - mantissaStart);
  if (i == Text.size()) return true;
  char letter = Text[i];
  if (letter != 'e' && letter != 'E' && letter != 'd' && letter != 'D') return false;
  std::size_t exponentStart = ++i;
  if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) ++i;
  if (i == Text.size()) return false;
  while (i < Text.size() && IsDigit(Text[i])) ++i;
  if (i != Text.size()) return false;
  Parts.Exponent = Text.substr(exponentStart);
  return true;
}

// The power of ten of the value: that of the mantissa's first non-zero digit plus the
// exponent. It tells a value too large for a double from one too small.
long long DecimalMagnitude(const TRealParts& Parts) {
  std::size_t point = Parts.Mantissa.find('.');
  long long integerDigits =
      static_cast<long long>(point == std::string_view::npos ? Parts.Mantissa.size() : point);
  long long firstNonZero = 0;
  for (char c : Parts.Mantissa) {
    if (c == '.') continue;
    if (c != '0') break;
    ++firstNonZero;
  }
  std::string_view e = Parts.Exponent;
  bool negative = !e.empty() && e[0] == '-';
  if (!e.empty() && (e[0] == '+' || e[0] == '-')) e.remove_prefix(1);
  long long exponent = 0;
  for (char c : e) exponent = exponent > 1000000 ? exponent : exponent * 10 + (c - '0');
  return integerDigits - 1 - firstNonZero + (negative ? -exponent : exponent);
}

}  // namespace

TNumberStatus ParseInteger(std::string_view Text, int32_t& Value) {
  if (!LooksLikeInteger(Text)) return TNumberStatus::NotANumber;
  if (Text[0] == '+') Text.remove_prefix(1);
  int32_t result = 0;
  auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), result);
  if (error == std::errc::result_out_of_range) return TNumberStatus::OutOfRange;
  if (error != std::errc() || end != Text.data() + Text.size()) return TNumberStatus::NotANumber;
  Value = result;
  return TNumberStatus::Ok;
}

TNumberStatus ParseReal(std::string_view Text, double& Value) {
  TRealParts parts;
  if (!SplitReal(Text, parts)) return TNumberStatus::NotANumber;
  // from_chars knows neither a leading "+" nor a "D" exponent: hand it the plain form.
  char local[64];
  std::string longText;
  char* buffer = local;
  std::size_t needed = 1 + parts.Mantissa.size() + 1 + parts.Exponent.size();
  if (needed > sizeof local) {
    longText.resize(needed);
    buffer = longText.data();
  }
  std::size_t n = 0;
  if (parts.Negative) buffer[n++] = '-';
  for (char c : parts.Mantissa) buffer[n++] = c;
  if (!parts.Exponent.empty()) {
    buffer[n++] = 'e';
    for (char c : parts.Exponent) buffer[n++] = c;
  }
  double result = 0.0;
  auto [end, error] = std::from_chars(buffer, buffer + n, result, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    if (DecimalMagnitude(parts) >= 0) return TNumberStatus::OutOfRange;
    Value = parts.Negative ? -0.0 : 0.0;
    return TNumberStatus::Ok;
  }
  if (error != std::errc() || end != buffer + n) return TNumberStatus::NotANumber;
  Value = result;
  return TNumberStatus::Ok;
}

}  // namespace zelvane::reader
