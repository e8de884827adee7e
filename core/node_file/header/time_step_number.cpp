/*
 * Reads the text in one pass, with i moving over blanks, sign, base prefix and digits in turn. The
 * value gathers in 64 bits and is checked after each digit, so that long digit strings are refused
 * before it can overflow.
 */
#include "node_file/header/time_step_number.h"

#include <cstdint>

namespace zelvane {
namespace {

int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<int32_t> ParseTimeStepNumber(std::string_view Text) {
  std::size_t i = 0;
  const std::size_t n = Text.size();
  while (i < n && Text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';

  bool hex = false;
  if (i < n && (Text[i] == '$' || Text[i] == 'x' || Text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }

  const std::size_t digitsStart = i;
  int64_t value = 0;
  if (hex) {
    for (; i < n; ++i) {
      const int d = HexDigitValue(Text[i]);
      // Any other character gives no value, a trailing blank included.
      if (d < 0) return std::nullopt;
      value = value * 16 + d;
      if (value > INT64_C(0xFFFFFFFF)) return std::nullopt;
    }
    // A prefix without digits, such as "0x", is no number.
    if (i == digitsStart) return std::nullopt;
    // The 32 bits are a signed value before the sign is applied: $FFFFFFFF is -1.
    const auto bits = static_cast<int32_t>(static_cast<uint32_t>(value));
    // Negation wraps like the hardware's: -$80000000 stays the smallest value.
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(bits)) : bits;
  }

  for (; i < n; ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // 2147483648 passes here because its negative, -2147483648, still fits 32 bits; without the
    // minus sign the check after the loop refuses it.
    if (value > INT64_C(2147483648)) return std::nullopt;
  }
  if (i == digitsStart) return std::nullopt;
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace zelvane
