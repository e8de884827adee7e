#include "run/record/record_lines.h"

#include <cctype>

#include "text/value_number.h"

namespace zelvane::reader::record_lines {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Count of digits from Text[I] on, moving I past them.
std::size_t SkipDigits(std::string_view Text, std::size_t& I) {
  const std::size_t start = I;
  while (I < Text.size() && IsDigit(Text[I])) ++I;
  return I - start;
}

}  // namespace

// Every line of the listing passes here, most of them indented by dozens of blanks: a plain
// scan from both ends, which the general search for "not one of these characters" is not.
std::string_view Trimmed(std::string_view Line) {
  const char* begin = Line.data();
  const char* end = begin + Line.size();
  while (begin != end && *begin == ' ') ++begin;
  while (end != begin && end[-1] == ' ') --end;
  return {begin, static_cast<std::size_t>(end - begin)};
}

std::string_view FirstWord(std::string_view Text, std::string_view& Rest) {
  Text = Trimmed(Text);
  const std::size_t end = Text.find(' ');
  if (end == std::string_view::npos) {
    Rest = {};
    return Text;
  }
  Rest = Trimmed(Text.substr(end));
  return Text.substr(0, end);
}

std::optional<int32_t> Integer(std::string_view Text) {
  int32_t value = 0;
  if (ParseInteger(Trimmed(Text), value) != TNumberStatus::Ok) return std::nullopt;
  return value;
}

std::optional<int32_t> StepField(std::string_view Text, std::string_view& After) {
  constexpr std::size_t Width = 8;  // I8
  if (Text.size() < Width) return std::nullopt;
  After = Text.substr(Width);
  return Integer(Text.substr(0, Width));
}

std::optional<TPrintedValue> PrintedReal(std::string_view Text) {
  std::size_t i = 0;
  if (i < Text.size() && (Text[i] == '-' || Text[i] == '+')) ++i;
  std::size_t digits = SkipDigits(Text, i);
  if (i == Text.size() || Text[i] != '.') return std::nullopt;
  ++i;
  digits += SkipDigits(Text, i);
  if (digits == 0 || i == Text.size()) return std::nullopt;
  const std::size_t mantissaEnd = i;
  // "E+03"; or, for an exponent of three digits, the sign alone: "-100".
  const bool letter = Text[i] == 'E';
  if (letter) ++i;
  if (i == Text.size() || (Text[i] != '+' && Text[i] != '-')) return std::nullopt;
  ++i;
  const std::size_t exponentDigits = SkipDigits(Text, i);
  if (i != Text.size()) return std::nullopt;
  if (letter ? (exponentDigits < 2 || exponentDigits > 3) : exponentDigits != 3)
    return std::nullopt;

  // ParseReal wants the letter.
  char plain[TPrintedValue::MaxLength + 1];
  if (Text.size() + 1 > sizeof plain) return std::nullopt;
  std::size_t n = 0;
  for (std::size_t k = 0; k < mantissaEnd; ++k) plain[n++] = Text[k];
  plain[n++] = 'E';
  for (std::size_t k = letter ? mantissaEnd + 1 : mantissaEnd; k < Text.size(); ++k)
    plain[n++] = Text[k];

  TPrintedValue value;
  if (ParseReal(std::string_view(plain, n), value.Value) != TNumberStatus::Ok) return std::nullopt;
  if (!value.SetText(Text)) return std::nullopt;
  value.SignificantDigits = static_cast<int32_t>(digits);
  return value;
}

bool IsSpacedHeading(std::string_view Text) {
  if (Text.size() < 3 || Text[1] != ' ' || Text[2] == ' ') return false;
  return std::isupper(static_cast<unsigned char>(Text[0])) != 0;
}

}  // namespace zelvane::reader::record_lines
