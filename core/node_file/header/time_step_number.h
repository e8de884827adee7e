// The time step number of a node file's "TIME STEP" header.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvane {

// The integer the text holds: blanks, at most one sign, then decimal digits or a hexadecimal
// number ("$", "x", "X", "0x" or "0X" and hex digits, its 32 bits read as a signed value
// before the sign is applied), and nothing after. No value when the text is not such an
// integer or the value does not fit 32 bits.
std::optional<int32_t> ParseTimeStepNumber(std::string_view Text);

}  // namespace zelvane
