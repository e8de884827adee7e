// The numbers and steps of the model's listing and summary lines: the forms the model prints
// are read with their printed digits, and a form cut anywhere is refused, so that a file that
// ends inside a line never gives a shorter number.
#include "run/record/record_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "test_names.h"

namespace zelvane::reader::record_lines {
namespace {

using zelvane::testing::SentenceName;

// Without a Value the text must be refused, and Digits keeps its 0, which is then not compared.
struct TRealCase {
  const char* Name;
  const char* Text;
  std::optional<double> Value;  // none: refused
  int32_t Digits = 0;
};
void PrintTo(const TRealCase& Case, std::ostream* Out) { *Out << Case.Name; }

class PrintedReals : public ::testing::TestWithParam<TRealCase> {};

TEST_P(PrintedReals, KeepTheirDigitsOrAreRefused) {
  const TRealCase& c = GetParam();
  const std::optional<TPrintedValue> value = PrintedReal(c.Text);
  // Stopping here on a mismatch lets the lines below rely on both optionals holding a value or
  // both being empty. Without it a wrongly accepted text would lead to reading an empty expected
  // value.
  ASSERT_EQ(value.has_value(), c.Value.has_value()) << c.Text;
  if (!value) return;
  EXPECT_EQ(value->Value, *c.Value);
  // The sign and the exponent do not count, but zeros do: "1.0000E-01" has 5 digits and
  // "-1.9432324E+02" has 8. Even a zero printed as "0.0000000000000E+00" has 14.
  EXPECT_EQ(value->SignificantDigits, c.Digits);
  EXPECT_EQ(value->Text(), c.Text);
}

// An exponent without its letter needs three digits. "1.0000000-100" is 1e-100, while
// "1.0000000-10" may be the same text cut short and would be wrong by ninety powers of ten if it
// were accepted.
INSTANTIATE_TEST_SUITE_P(
    Forms, PrintedReals,
    ::testing::Values(
        TRealCase{"a specified value of the echo", "1.0044902000000E+03", 1004.4902, 14},
        TRealCase{"a factor of the echo", "1.0000E-01", 0.1, 5},
        TRealCase{"a negative relative error", "-1.9432324E+02", -194.32324, 8},
        TRealCase{"zero as the model prints it", "0.0000000000000E+00", 0.0, 14},
        TRealCase{"an exponent of three digits without its letter", "1.0000000-100", 1e-100, 8},
        TRealCase{"an exponent of three digits with its letter", "2.5E+120", 2.5e120, 2},
        TRealCase{"a value cut inside its exponent", "3.5700000000000E-0", std::nullopt},
        TRealCase{"a value cut before its exponent", "3.57000000", std::nullopt},
        TRealCase{"a value cut at its exponent letter", "3.5700000000000E", std::nullopt},
        TRealCase{"a three-digit exponent without letter cut to two", "1.0000000-10",
                  std::nullopt},
        TRealCase{"a value without a point", "35700E-02", std::nullopt},
        TRealCase{"a word", "UNDEFINED", std::nullopt},
        TRealCase{"a value followed by more", "1.0E+00x", std::nullopt},
        TRealCase{"a value longer than any the model prints",
                  "1.00000000000000000000000000E+00", std::nullopt}),
    [](const ::testing::TestParamInfo<TRealCase>& info) { return SentenceName(info.param.Name); });

TEST(RecordLines, StepFieldsAreWholeEightCharacterFields) {
  // StepField returns the number and sets this view to what follows the field. "      15" is six
  // blanks and two digits, so the view then starts at the comma; it is empty when the line ends
  // with the field.
  std::string_view after;
  EXPECT_EQ(StepField("      15,     IN (MASS/SECOND)", after), 15);
  EXPECT_EQ(after, ",     IN (MASS/SECOND)");
  EXPECT_EQ(StepField("       1", after), 1);
  EXPECT_EQ(after, "");
  // A line cut inside its field would give step 1 for step 15.
  EXPECT_EQ(StepField("      1", after), std::nullopt);
  // This text does have eight characters, but a blank between the digits makes it neither 1 nor
  // 15.
  EXPECT_EQ(StepField("     1 5", after), std::nullopt);
}

// A heading has its characters one blank apart and its words three blanks apart, and a hyphen
// counts as a character. Whole words, letters two blanks apart and a single letter are not
// headings.
TEST(RecordLines, SpacedHeadingsAreToldFromText) {
  EXPECT_TRUE(IsSpacedHeading("S P E C I F I E D   P R E S S U R E   D A T A"));
  EXPECT_TRUE(IsSpacedHeading("S O L V E R - R E L A T E D   P A R A M E T E R S"));
  EXPECT_FALSE(IsSpacedHeading("DEFAULT VALUES LISTED ABOVE AND ANY VALUES SET IN SUBROUTINE"));
  EXPECT_FALSE(IsSpacedHeading("- ASSUME SATURATED FLOW ONLY"));
  EXPECT_FALSE(IsSpacedHeading("P  R  E  S  S  U  R  E"));
  EXPECT_FALSE(IsSpacedHeading("A"));
}

}  // namespace
}  // namespace zelvane::reader::record_lines
