// Strict conversion of unquoted value text to the numbers the library needs. The decimal
// point is always ".", whatever the locale; "D" and "d" mark an exponent as "E" does.
#pragma once

#include <cstdint>
#include <string_view>

namespace zelvane::reader {

enum class TNumberStatus { Ok, NotANumber, OutOfRange };

// An optional sign and one or more digits ("0007", "-0", "+12"), within 32 bits.
TNumberStatus ParseInteger(std::string_view text, int32_t& value);

// "1.5", ".5", "5.", "1e3", "1.5D3", "-.25E1", "+2", ... A value too small for a double is 0.
TNumberStatus ParseReal(std::string_view text, double& value);

// True when the text has the form of an integer, without converting it.
inline bool LooksLikeInteger(std::string_view text) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace zelvane::reader
