// FortranStrToFloat on arbitrary text. Every text either converts or fails with one of its two
// messages; the fast route for common fields agrees with the rewrite-then-parse route; a field
// that the shape check calls valid converts without failure; and a value that comes back is
// the correctly rounded value of the rewritten text, as the C library's strtod reads the same
// digits. The first byte picks the decimal separator.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "check_errors.h"
#include "fuzz_check.h"
#include "numbers/fortran_real.h"

namespace zelvane::fuzz {
namespace {

// Mostly the separators locales really use; the odd ones at the end take the literal route
// only, and are checked for agreement of the two routes and for their messages.
constexpr char Separators[] = {'.', '.', '.', '.', '.', '.', ',', ',', ',', ',', ',', ',',
                               '\'', 'e', '7', '-'};
bool PlainSeparator(char c) { return c == '.' || c == ',' || c == '\''; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The rewritten text in the form strtod reads ("-12.5e-3"), when the rules of the number
// parser take it: blanks, a sign, digits with at most one separator (at least a digit or the
// separator), an optional exponent whose digits are read while its value is below 500,
// blanks, nothing else.
std::optional<std::string> PlainDecimal(std::string_view s, char separator) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  std::string plain;
  while (i < n && s[i] == ' ') ++i;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') plain += '-';
    ++i;
  }
  const std::size_t integerStart = i;
  while (i < n && IsDigit(s[i])) ++i;
  const std::string_view integerDigits = s.substr(integerStart, i - integerStart);
  bool point = false;
  std::string_view fractionDigits;
  if (i < n && s[i] == separator) {
    point = true;
    const std::size_t fractionStart = ++i;
    while (i < n && IsDigit(s[i])) ++i;
    fractionDigits = s.substr(fractionStart, i - fractionStart);
  }
  if (integerDigits.empty() && !point) return std::nullopt;
  plain += integerDigits.empty() ? std::string_view("0") : integerDigits;
  plain += '.';
  plain += fractionDigits;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    std::string exponent = "e";
    if (i < n && (s[i] == '+' || s[i] == '-')) exponent += s[i++];
    int value = 0;
    while (i < n && IsDigit(s[i]) && value < 500) {
      value = value * 10 + (s[i] - '0');
      exponent += s[i++];
    }
    if (exponent.back() != 'e' && IsDigit(exponent.back())) plain += exponent;
  }
  while (i < n && s[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  return plain;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct TOutcome {
  bool Converted = false;
  double Value = 0.0;
  std::string Message;
};

template <typename Convert>
TOutcome Outcome(Convert&& convert, std::string_view input) {
  TOutcome outcome;
  try {
    outcome.Value = convert();
    outcome.Converted = true;
  } catch (const ECheckFailure& e) {
    outcome.Message = e.Message();
  } catch (...) {
    Broken("only ECheckFailure may leave the conversion", input);
  }
  return outcome;
}

void Check(std::string_view input) {
  const char separator = Separators[static_cast<unsigned char>(input[0]) % sizeof Separators];
  const std::string_view text = input.substr(1);

  const std::string rewritten = RewriteFortranReal(text, separator);
  const TOutcome fortran = Outcome([&] { return FortranStrToFloat(text, separator); }, input);
  const TOutcome strict = Outcome([&] { return StrictStrToFloat(rewritten, separator); }, input);
  if (fortran.Converted != strict.Converted || fortran.Message != strict.Message ||
      (fortran.Converted && !SameBits(fortran.Value, strict.Value)))
    Broken("FortranStrToFloat(t) must behave as StrictStrToFloat(RewriteFortranReal(t))", input,
           fortran.Message + " / " + strict.Message);
  if (IsPlainValidField(text, separator) && !fortran.Converted)
    Broken("a field valid by its shape alone converts", input, fortran.Message);
  // A column's check lives across inputs, as across the lines of a file, keeping the shapes
  // it found plain; it must tell every text as the plain check does.
  static std::map<char, TPlainFieldCheck> columns;
  TPlainFieldCheck& column = columns.try_emplace(separator, separator).first->second;
  std::string padded(text);
  padded.append(PlainFieldReadBytes, '7');
  if (column.IsPlain(std::string_view(padded.data(), text.size())) !=
      IsPlainValidField(text, separator))
    Broken("a column's check with kept shapes tells fields as the plain check", input);

  const std::string overflow(messages::FloatingPointOverflow);
  if (!fortran.Converted && fortran.Message != overflow &&
      fortran.Message != InvalidFloatMessage(rewritten))
    Broken("a failure carries the overflow text or quotes the rewritten text", input,
           fortran.Message);
  if (!PlainSeparator(separator)) return;

  const std::optional<std::string> plain = PlainDecimal(rewritten, separator);
  if (!plain) {
    if (fortran.Converted) Broken("a text the number rules refuse was converted", input, rewritten);
    if (fortran.Message != InvalidFloatMessage(rewritten))
      Broken("a text the number rules refuse fails with the conversion message", input,
             fortran.Message);
    return;
  }
  errno = 0;
  const double expected = std::strtod(plain->c_str(), nullptr);
  const bool beyondDouble = std::isinf(expected);
  const bool beyondExtended = std::isinf(std::strtold(plain->c_str(), nullptr));
  if (fortran.Converted) {
    if (!SameBits(fortran.Value, expected))
      Broken("the value is the correctly rounded value of the rewritten text", input, *plain);
  } else if (fortran.Message == overflow) {
    if (!beyondDouble || beyondExtended)
      Broken("overflow only for values beyond the double range within the extended one", input,
             *plain);
  } else if (!beyondExtended) {
    Broken("a number within the extended range is no conversion failure", input, *plain);
  }
}

}  // namespace
}  // namespace zelvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zelvane::fuzz::Check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
