// The shapes of the lines the model prints in its listing and summary, as the two readers of
// those files take them apart. A file that was cut off ends anywhere, even inside a line: every
// shape here is complete or refused, so that a cut line never gives a shorter number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "run/record/record_file.h"

namespace zelvane::reader::record_lines {

// Line without its leading and trailing blanks.
std::string_view Trimmed(std::string_view Line);

// The first blank-separated word of Text, and in Rest what follows it, trimmed.
std::string_view FirstWord(std::string_view Text, std::string_view& Rest);

// An integer written alone (blanks around it allowed): "       5" -> 5.
std::optional<int32_t> Integer(std::string_view Text);

// The step of an I8 field that starts Text ("       5, ..." -> 5), with After what follows the
// field; none when Text is shorter than the field or the field is no integer.
std::optional<int32_t> StepField(std::string_view Text, std::string_view& After);

// A real as the model prints it with an E edit descriptor: a sign, digits, a point, digits and
// a complete exponent ("1.0044902000000E+03", "-2.4E-02", "1.0000000-100", which Fortran
// writes for an exponent of three digits). Anything else, a cut one included, is refused.
std::optional<TPrintedValue> PrintedReal(std::string_view Text);

// The spaced heading of a part of the listing ("S P E C I F I E D   P R E S S U R E   D A T A"):
// letters or signs each followed by a blank.
bool IsSpacedHeading(std::string_view Text);

}  // namespace zelvane::reader::record_lines
