// Strict conversion of unquoted value text to the numbers the library needs. The decimal
// point is always ".", whatever the locale; "D" and "d" mark an exponent as "E" does.
#pragma once

#include <cstdint>
#include <string_view>

namespace zelvane::reader {

enum class TNumberStatus { Ok, NotANumber, OutOfRange };

// An optional sign and one or more digits ("0007", "-0", "+12"), within 32 bits.
TNumberStatus ParseInteger(std::string_view Text, int32_t& Value);

// "1.5", ".5", "5.", "1e3", "1.5D3", "-.25E1", "+2", ... A value too small for a double is 0.
TNumberStatus ParseReal(std::string_view Text, double& Value);

// True when the text has the form of an integer, without converting it.
inline bool LooksLikeInteger(std::string_view Text) {
  std::size_t i = (!Text.empty() && (Text[0] == '+' || Text[0] == '-')) ? 1 : 0;
  if (i == Text.size()) return false;
  for (; i < Text.size(); ++i)
    if (Text[i] < '0' || Text[i] > '9') return false;
  return true;
}

}  // namespace zelvane::reader
