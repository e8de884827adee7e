/*
 * Holds the conversion of Fortran number texts to its rules in two ways. Tables fix the value
 * bits, the rewritten text or the failure message for chosen inputs. TAgreement then sends a text
 * both through FortranStrToFloat and through the rewrite followed by the strict parser, compares
 * the shape checks as well, and counts the differences. It is fed all texts of up to four
 * characters from a small alphabet, and seeded pseudo-random ones. OutcomeOf turns a value or a
 * failure into one comparable TOutcome, so the routes must agree on messages too.
 */
#include "numbers/fortran_real.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "check_errors.h"

namespace zelvane {
namespace {

// What a conversion gave: the value's bits, or the failure's message.
struct TOutcome {
  bool Ok = false;
  // Stays 0 on failure, so that two failures compare by their messages alone.
  uint64_t Bits = 0;
  std::string Message;
  bool operator==(const TOutcome&) const = default;
};

// Catches ECheckFailure and nothing else; another exception escapes and fails the test that asked.
template <typename Convert>
TOutcome OutcomeOf(Convert convert) {
  try {
    return {true, std::bit_cast<uint64_t>(convert()), {}};
  } catch (const ECheckFailure& failure) {
    return {false, 0, failure.what()};
  }
}

TOutcome Converted(std::string_view text, char separator) {
  return OutcomeOf([&] { return FortranStrToFloat(text, separator); });
}

// The literal route: rewrite, then the strict parser.
TOutcome ConvertedLiterally(std::string_view text, char separator) {
  return OutcomeOf(
      [&] { return StrictStrToFloat(RewriteFortranReal(text, separator), separator); });
}

std::string Describe(const TOutcome& outcome) {
  if (!outcome.Ok) return "failure \"" + outcome.Message + "\"";
  char text[64];
  std::snprintf(text, sizeof text, "value %.17g (bits 0x%016llx)",
                std::bit_cast<double>(outcome.Bits), static_cast<unsigned long long>(outcome.Bits));
  return text;
}

std::string NotAFloat(std::string_view rewritten) { return InvalidFloatMessage(rewritten); }
// Must be defined above FailureCases, which copies it: globals of one file are initialized in the
// order of their definitions.
const std::string Overflow(messages::FloatingPointOverflow);

constexpr double DenormMin = std::numeric_limits<double>::denorm_min();
constexpr double LargestSubnormal =
    std::numeric_limits<double>::min() - std::numeric_limits<double>::denorm_min();
constexpr double Largest = std::numeric_limits<double>::max();

struct TValueCase {
  std::string_view Text;
  char Separator;
  double Expected;  // compared bit for bit, so -0.0 differs from 0.0
};

// Rounding decides the cases at the ends of the range. The smallest double is about 4.94e-324 and
// half of it about 2.47e-324, so 2.5e-324 rounds up to DenormMin and 2.4e-324 down to 0. Too small
// a value is no failure, and its sign survives: "-1.0-400" gives -0.0. A missing exponent after a
// letter or sign counts as 0, so "1E+" is 1.
const TValueCase ValueCases[] = {
    // The node file's own field forms.
    {"1.5D+03", '.', 1.5e3},
    {"-2.25-105", '.', -2.25e-105},
    {"0.1E+01", '.', 1.0},
    {"1.0+05", '.', 1.0e5},
    {"-1.0+05", '.', -1.0e5},
    {"  3.25d-4  ", '.', 3.25e-4},
    {"\t3.25d-4\r\n", '.', 3.25e-4},
    {"-1.5E-03", '.', -1.5e-3},
    {" 9.9999927E+04", '.', 9.9999927e4},
    {"0.0000000E+00", '.', 0.0},
    {"-0.0000000E+00", '.', -0.0},
    {"-1.2345678E-03", '.', -1.2345678e-3},
    {"9.500000D+04", '.', 9.5e4},
    {"1.0+30", '.', 1.0e30},
    {"1.0-30", '.', 1.0e-30},
    {"1.2345678901234567E+04", '.', 1.2345678901234567e4},
    {"0.1000000000000000055511151231257827021181583404541015625", '.', 0.1},
    // Signs and exponent letters.
    {"+5", '.', 5.0},
    {"1.0d-05", '.', 1.0e-5},
    {"1.0D-05", '.', 1.0e-5},
    {"1d2", '.', 100.0},
    {"1.+5", '.', 1.0e5},
    {"1E", '.', 1.0},
    {"1E+", '.', 1.0},
    {"1e-", '.', 1.0},
    {"1-", '.', 1.0},
    {"1.0E-0000000000000005", '.', 1.0e-5},
    {"0E4999", '.', 0.0},
    // The mantissa.
    {".", '.', 0.0},
    {"-.", '.', -0.0},
    {".E7", '.', 0.0},
    {"1.", '.', 1.0},
    {".5", '.', 0.5},
    {" 1 ", '.', 1.0},
    // Near the ends of the double range.
    {"1.7976931348623157E+308", '.', Largest},
    {"1.7976931348623158+308", '.', Largest},
    {"2.2250738585072009E-308", '.', LargestSubnormal},
    {"1.0-310", '.', 1.0e-310},
    {"4.9406564584124654-324", '.', DenormMin},
    {"-2.5e-324", '.', -DenormMin},
    {"2.4e-324", '.', 0.0},
    {"1.0-400", '.', 0.0},
    {"-1.0-400", '.', -0.0},
    {"1E-4999", '.', 0.0},
    // A comma as the separator: a "." in the text becomes it first.
    {"1.5D+03", ',', 1.5e3},
    {"1,5", ',', 1.5},
    {"-2,25-105", ',', -2.25e-105},
    {" 9,9999927E+04", ',', 9.9999927e4},
    {",", ',', 0.0},
    {"1,0-310", ',', 1.0e-310},
    // A separator that is also an exponent letter is found first: "1d5" becomes "1e5".
    {"1d5", 'e', 1.5},
};

TEST(FortranStrToFloat, ConvertsNumberTexts) {
  for (const auto& c : ValueCases) {
    const TOutcome expected{true, std::bit_cast<uint64_t>(c.Expected), {}};
    const TOutcome got = Converted(c.Text, c.Separator);
    EXPECT_EQ(got, expected) << "text \"" << c.Text << "\" separator '" << c.Separator
                             << "': got " << Describe(got) << ", expected " << Describe(expected);
  }
}

struct TFailureCase {
  std::string_view Text;
  char Separator;
  std::string Message;
};

// The message quotes the rewritten text, not the input: "1.5-x" is reported as "1.5E-x", and a
// text of blanks as an empty one. Too large a value fails in one of two ways. Beyond the extended
// type, as with 1E4999, it is no valid number; within that type but beyond a double, as with
// 1.0E600, it is an overflow.
const TFailureCase FailureCases[] = {
    {"", '.', NotAFloat("")},
    {" \t\r\n", '.', NotAFloat("")},
    {"1.5-x", '.', NotAFloat("1.5E-x")},
    {"1.5-x", ',', NotAFloat("1,5E-x")},
    {"1+2-3", '.', NotAFloat("1E+E2-3")},
    {"12+3-4", '.', NotAFloat("12E+E3-4")},
    {"1-2+3", '.', NotAFloat("1E-2E+3")},
    {"1+-3", '.', NotAFloat("1E+-3")},
    {"1d2d", '.', NotAFloat("1e2d")},
    {"E5", '.', NotAFloat("E5")},
    {"-", '.', NotAFloat("-")},
    {"+", '.', NotAFloat("+")},
    {"- 1", '.', NotAFloat("- 1")},
    {"1 000", '.', NotAFloat("1 000")},
    {"1,5", '.', NotAFloat("1,5")},
    {"1.5.2", '.', NotAFloat("1.5.2")},
    {"1.5.2", ',', NotAFloat("1,5.2")},
    {"0x10", '.', NotAFloat("0x10")},
    {"inf", '.', NotAFloat("inf")},
    {"NaN", '.', NotAFloat("NaN")},
    {"1E5000", '.', NotAFloat("1E5000")},
    {"1E50000", '.', NotAFloat("1E50000")},
    {"1E4999", '.', NotAFloat("1E4999")},
    {"-1E4999", '.', NotAFloat("-1E4999")},
    // Just beyond the rounding threshold of the largest extended value.
    {"1.18973149535723176506E4932", '.', NotAFloat("1.18973149535723176506E4932")},
    // Values that fit the extended type but not a double.
    {"1.18973149535723176505E4932", '.', Overflow},
    {"1.0+309", '.', Overflow},
    {"-1.0+309", '.', Overflow},
    {"1.0E600", '.', Overflow},
    {"1E0499", '.', Overflow},
    {"1.7976931348623159E+308", '.', Overflow},
    {"1,0+309", ',', Overflow},
};

TEST(FortranStrToFloat, FailsWithTheMessageOfItsCause) {
  for (const auto& c : FailureCases) {
    const TOutcome expected{false, 0, c.Message};
    const TOutcome got = Converted(c.Text, c.Separator);
    EXPECT_EQ(got, expected) << "text \"" << c.Text << "\" separator '" << c.Separator
                             << "': got " << Describe(got) << ", expected " << Describe(expected);
  }
}

TEST(FortranStrToFloat, FailureIsAnECheckFailure) {
  EXPECT_THROW(FortranStrToFloat("1.0+309", '.'), ECheckFailure);
  EXPECT_THROW(FortranStrToFloat("x", '.'), ECheckFailure);
}

struct TRewriteCase {
  std::string_view Text;
  char Separator;
  std::string_view Rewritten;
};

// The plus is handled before the minus. In "1+2-3" they stand at 1 and 3; the first insertion
// gives "1E+2-3", and the second E still goes in at 3, before the "2": "1E+E2-3". In "1-2+3" the
// insertion for the plus comes behind the minus and moves nothing, so both land well. One D and
// one d are replaced at most, hence "1D2D" becomes "1E2D" but "1d2D" becomes "1e2E".
TEST(RewriteFortranReal, RewritesTheFortranForms) {
  const TRewriteCase cases[] = {
      {"1.5D+03", '.', "1.5E+03"},
      {"1.5D+03", ',', "1,5E+03"},
      {"-2.25-105", '.', "-2.25E-105"},
      {"0.1E+01", '.', "0.1E+01"},
      {"-1.0+05", '.', "-1.0E+05"},
      {"+1.0-05", '.', "+1.0E-05"},
      {"  3.25d-4 \t", '.', "3.25e-4"},
      {"1.0d-05", '.', "1.0e-05"},
      {"1d2d", '.', "1e2d"},
      {"1D2D", '.', "1E2D"},
      {"1d2D", '.', "1e2E"},
      {"1.2.3", ',', "1,2.3"},
      {"e+5", '.', "e+5"},
      {"+5", '.', "+5"},
      {"-", '.', "-"},
      {"", '.', ""},
      // The second insertion tests and inserts at a place fixed before the first one.
      {"1+2-3", '.', "1E+E2-3"},
      {"12+3-4", '.', "12E+E3-4"},
      {"1-2+3", '.', "1E-2E+3"},
      {"1+-3", '.', "1E+-3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RewriteFortranReal(c.Text, c.Separator), c.Rewritten)
        << "text \"" << c.Text << "\" separator '" << c.Separator << "'";
}

// False does not mean invalid, just that the shape alone settles nothing: "1.0E+308" is a good
// number, but a three-digit exponent could also overflow. Length counts too: 16 characters still
// pass, 17 do not.
TEST(IsPlainValidField, TakesOnlyShapesThatCannotFailOrOverflow) {
  const struct {
    std::string_view Text;
    bool Plain;
  } cases[] = {
      {" 9.9999927E+04", true}, {"1.0+05", true},     {"-2.25-05", true},
      {"9.500000D+04", true},   {"  .5 ", true},       {"5.", true},
      {"+7", true},             {"1.0e-99", true},     {"123456789012345", true},
      {"123456789.123456", true},
      // Longer than a field: never taken by shape.
      {"12345678901234567", false},
      // Valid, but not by shape alone: the whole conversion decides.
      {"1.0E+308", false},      {"1.0E+999", false},   {"12345678901234567890", false},
      {"1.0E", false},          {"1.0E+", false},
      // No numbers at all.
      {"", false},              {"   ", false},        {".", false},
      {"-", false},             {"1.0E+0x", false},    {"1 .0", false},
      {"1.0.0", false},         {"1.0EE5", false},     {"abc", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsPlainValidField(c.Text, '.'), c.Plain) << "\"" << c.Text << "\"";
  // Where the separator could be taken for part of a number, no shape is trusted.
  EXPECT_FALSE(IsPlainValidField("1.0", '1'));
  EXPECT_FALSE(IsPlainValidField("1.0", ' '));
}

TEST(PlainFieldCheck, KeptShapesTakeOnlyFieldsOfTheSameShape) {
  // Each sequence goes through one column's check; the last field is told after the others'
  // shapes have been kept.
  const struct {
    const char* Name;
    std::vector<std::string_view> Fields;
    bool LastPlain;
  } cases[] = {
      {"same shape, other digits", {" 9.9999500E+04", " 1.2345678E-01"}, true},
      {"a letter where a digit was", {" 9.9999500E+04", " 9.99995x0E+04"}, false},
      {"a third exponent digit", {"9.9999500E+04", "9.9999500E+045"}, false},
      {"a sign where a blank was", {" 9.9999500E+04", "-9.9999500E+04"}, true},
      {"a blank inside", {"99.999500E+04", "9 .999500E+04"}, false},
      {"a point where a digit was", {"9.9999500E+04", "9.99.9500E+04"}, false},
      {"exponent letter dropped", {"9.9999500E+04", "9.99995000+04"}, true},
      {"many shapes, then a spoiled one",
       {"1.0", "-1.0E+01", "2.5D-03", "+7", "1.0-05", "1,0"},
       false},
  };
  for (const auto& c : cases) {
    // A fresh check for each case, so that shapes kept by one case cannot help or spoil the next.
    TPlainFieldCheck column('.');
    bool plain = false;
    for (std::string_view field : c.Fields) {
      std::string buffer(field);
      // The column check gets PlainFieldReadBytes of readable room behind the field. The room is
      // filled with digits, which would lengthen the number if they were taken for part of it; the
      // view passed on ends at the field.
      buffer.append(PlainFieldReadBytes, '0');
      plain = column.IsPlain(std::string_view(buffer.data(), field.size()));
      EXPECT_EQ(plain, IsPlainValidField(field, '.')) << c.Name << ": \"" << field << "\"";
    }
    EXPECT_EQ(plain, c.LastPlain) << c.Name;
  }
}

// The conversion's quick reading of common fields must never differ from rewriting and
// parsing, neither in value nor in failure.
class TAgreement {
 public:
  // Must be the separator later passed to Check: Column keeps this one, while the other
  // conversions there use the argument.
  explicit TAgreement(char separator) : Column(separator) {}

  void Check(std::string_view text, char separator) {
    // One column's check keeps the shapes of the texts before and must still tell each text
    // as the plain check does. The room behind the text holds bytes that would spoil a shape.
    std::string padded(text);
    padded.append(PlainFieldReadBytes, 'x');
    // The last operand counts a mismatch once the results differ, and just the first 20 are
    // printed. Counting goes on after that, so the total stays right without flooding the log.
    if (Column.IsPlain(std::string_view(padded.data(), text.size())) !=
            IsPlainValidField(text, separator) &&
        ++Mismatches <= 20)
      ADD_FAILURE() << "text \"" << text << "\" separator '" << separator
                    << "': a column's check differs from the plain check";
    const TOutcome quick = Converted(text, separator);
    const TOutcome literal = ConvertedLiterally(text, separator);
    if (quick.Ok) ++Accepted;
    // A field valid by its shape alone is one that converts without failure.
    if (IsPlainValidField(text, separator)) {
      ++PlainValid;
      // Tested in one direction: a plain shape must convert, but a text that converts need not be
      // plain.
      if (!literal.Ok && ++Mismatches <= 20)
        ADD_FAILURE() << "text \"" << text << "\" separator '" << separator
                      << "': valid by its shape, but literally " << Describe(literal);
    }
    if (quick == literal) return;
    if (++Mismatches <= 20)
      ADD_FAILURE() << "text \"" << text << "\" separator '" << separator << "': "
                    << Describe(quick) << " but literally " << Describe(literal);
  }
  TPlainFieldCheck Column;
  // This and PlainValid guard against an empty success: were nearly all texts refused, the routes
  // would agree without showing much. The tests demand minimum counts of both.
  int Accepted = 0;
  int PlainValid = 0;
  int Mismatches = 0;
};

// Has 20 characters, so lengths 0 to 4 give 1 + 20 + 400 + 8000 + 160000 = 168421 texts for each
// separator.
constexpr std::string_view Alphabet = "0123456789+-.,eEdD x";

TEST(FortranStrToFloat, AgreesWithLiteralRouteOnAllShortTexts) {
  for (char separator : {'.', ','}) {
    TAgreement agreement(separator);
    std::string text;
    for (size_t length = 0; length <= 4; ++length) {
      text.assign(length, Alphabet[0]);
      // Counts like an odometer whose first place turns fastest: "00" is followed by "10", and
      // "x0" by "01". Each entry is the index in Alphabet of the character at the same place in
      // text, so the two must change together.
      std::vector<size_t> digit(length, 0);
      while (true) {
        agreement.Check(text, separator);
        size_t i = 0;
        for (; i < length; ++i) {
          if (++digit[i] < Alphabet.size()) {
            text[i] = Alphabet[digit[i]];
            break;
          }
          digit[i] = 0;
          text[i] = Alphabet[0];
        }
        // All places have wrapped round, so this length is done. For length 0 that holds at once,
        // after the empty text has been checked.
        if (i == length) break;
      }
    }
    EXPECT_EQ(agreement.Mismatches, 0) << "separator '" << separator << "'";
    EXPECT_GT(agreement.Accepted, 40000) << "separator '" << separator << "'";
    EXPECT_GT(agreement.PlainValid, 20000) << "separator '" << separator << "'";
  }
}

// Number-shaped texts built from random parts, some with one character spoiled.
std::string NumberShapedText(std::mt19937_64& random) {
  // n must not be 0. Plain modulo is used on the engine's output, which the standard fixes,
  // whereas the results of the library's distributions may differ between implementations.
  auto below = [&](uint64_t n) { return static_cast<size_t>(random() % n); };
  auto digits = [&](size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) s.push_back(static_cast<char>('0' + below(10)));
    return s;
  };
  std::string text(below(3), ' ');
  if (below(3) == 0) text.push_back("+-"[below(2)]);
  // Mostly 0 to 8 digits, but one time in four up to 24, to get past the length that the plain
  // check takes.
  text += digits(below(4) == 0 ? below(25) : below(9));
  if (below(4) != 0) text.push_back(".,"[below(2)]);
  text += digits(below(4) == 0 ? below(25) : below(9));
  // A quarter get no exponent mark, a quarter a bare sign as in "1.0+05", and half a letter with
  // or without a sign. Without a mark, the digits added below simply lengthen the mantissa.
  switch (below(4)) {
    case 0: break;
    case 1: text.push_back("+-"[below(2)]); break;
    default:
      text.push_back("eEdD"[below(4)]);
      if (below(3) != 0) text.push_back("+-"[below(2)]);
  }
  // Values around the limits: 308 and 309 for the largest double, 323 and 324 for the smallest,
  // 4932 for the extended type. 10 to the 22nd is the last power of ten that a double holds
  // exactly.
  static const std::string_view exponents[] = {"",    "0",   "05",  "22",   "23",    "99",
                                               "307", "308", "309", "323",  "324",   "400",
                                               "499", "500", "0499", "4999", "50000", "4932"};
  text += below(2) == 0 ? std::string(exponents[below(std::size(exponents))]) : digits(below(4));
  text.append(below(3), ' ');
  // All parts can come out empty, and below(0) would divide by zero, hence the test for empty
  // first.
  if (!text.empty() && below(5) == 0) text[below(text.size())] = Alphabet[below(Alphabet.size())];
  return text;
}

TEST(FortranStrToFloat, AgreesWithLiteralRouteOnPseudoRandomTexts) {
  for (char separator : {'.', ','}) {
    // Seeded anew in each round, so both separators see the same texts and a failure can be
    // repeated.
    std::mt19937_64 random(20240611);
    TAgreement agreement(separator);
    std::string text;
    // Two texts a round, one of 0 to 12 arbitrary characters and one shaped like a number, make
    // 200000 for each separator.
    for (int n = 0; n < 100000; ++n) {
      text.clear();
      const size_t length = random() % 13;
      for (size_t i = 0; i < length; ++i) text.push_back(Alphabet[random() % Alphabet.size()]);
      agreement.Check(text, separator);
      agreement.Check(NumberShapedText(random), separator);
    }
    EXPECT_EQ(agreement.Mismatches, 0) << "separator '" << separator << "'";
    EXPECT_GT(agreement.Accepted, 50000) << "separator '" << separator << "'";
    EXPECT_GT(agreement.PlainValid, 25000) << "separator '" << separator << "'";
  }
}

}  // namespace
}  // namespace zelvane
