// ParseTimeStepNumber on arbitrary text, against the integer rules read plainly: blanks, at
// most one sign, then decimal digits or a hexadecimal number ("$", "x", "X", "0x", "0X" and hex
// digits, its 32 bits signed before the sign is applied), nothing after; no value when the
// number does not fit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "node_file/header/time_step_number.h"

namespace zelvane::fuzz {
namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

std::optional<int32_t> PlainInteger(std::string_view s) {
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  std::string_view rest = s.substr(i);
  int base = 10;
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.starts_with(prefix)) {
      base = 16;
      rest.remove_prefix(prefix.size());
      break;
    }
  }
  if (rest.empty()) return std::nullopt;
  // Saturates far above any value that fits: the digits may go on for ever.
  uint64_t magnitude = 0;
  for (char c : rest) {
    const int d = DigitValue(c, base);
    if (d < 0) return std::nullopt;
    magnitude = magnitude > (uint64_t{1} << 40) ? magnitude : magnitude * base + d;
  }
  if (base == 16) {
    if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }
  const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace
}  // namespace zelvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> parsed = zelvane::ParseTimeStepNumber(text);
  const std::optional<int32_t> plain = zelvane::fuzz::PlainInteger(text);
  if (parsed != plain)
    zelvane::fuzz::Broken("the time step number follows the integer rules", text,
                          (parsed ? std::to_string(*parsed) : std::string("no value")) + " / " +
                              (plain ? std::to_string(*plain) : std::string("no value")));
  return 0;
}
