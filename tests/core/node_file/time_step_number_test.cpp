/*
 * Runs ParseTimeStepNumber over a table of texts, each paired with its value or with none. A text
 * that parses may start with blanks, then has an optional sign and decimal or hexadecimal digits
 * up to its very end. The rows are the parameters of one suite, so each is reported as a test of
 * its own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "node_file/header/time_step_number.h"

namespace zelvane {
namespace {

struct TNumberCase {
  const char* Text;
  std::optional<int32_t> Value;
};

class TimeStepNumber : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(TimeStepNumber, ParsesExactlyTheIntegerGrammar) {
  EXPECT_EQ(ParseTimeStepNumber(GetParam().Text), GetParam().Value) << '"' << GetParam().Text << '"';
}

constexpr std::nullopt_t No = std::nullopt;

// Leading zeros do not count towards the 32 bits: $000000001 is 1, while $100000000 needs a 33rd
// bit and is refused. $FFFFFFFF reads as -1, so -$FFFFFFFF gives 1; -$80000000 stays INT32_MIN,
// whose negation does not fit. Blanks may lead but not follow, and a tab is no blank here.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeStepNumber,
    ::testing::Values(
        TNumberCase{"        0", 0}, TNumberCase{"        1", 1}, TNumberCase{"      100", 100},
        TNumberCase{"999999999", 999999999}, TNumberCase{"       -5", -5},
        TNumberCase{"      +17", 17}, TNumberCase{"0000000012", 12},
        TNumberCase{"2147483647", INT32_MAX}, TNumberCase{"-2147483648", INT32_MIN},
        TNumberCase{"2147483648", No}, TNumberCase{"-2147483649", No},
        TNumberCase{"99999999999999999999", No},
        // Hexadecimal: the 32 bits are read as a signed value before the sign is applied.
        TNumberCase{"      $1F", 31}, TNumberCase{"       x1f", 31}, TNumberCase{"       X10", 16},
        TNumberCase{"     0x10", 16}, TNumberCase{"     0XfF", 255},
        TNumberCase{"$FFFFFFFF", -1}, TNumberCase{"-$FFFFFFFF", 1},
        TNumberCase{"$7FFFFFFF", INT32_MAX}, TNumberCase{"$80000000", INT32_MIN},
        TNumberCase{"-$80000000", INT32_MIN}, TNumberCase{"$000000001", 1},
        TNumberCase{"$100000000", No}, TNumberCase{"     -0x2", -2},
        // Not integers.
        TNumberCase{"", No}, TNumberCase{"         ", No}, TNumberCase{"       1 ", No},
        TNumberCase{"   1   2 ", No}, TNumberCase{"    +", No}, TNumberCase{"   -", No},
        TNumberCase{"   +-1", No}, TNumberCase{"  - 1", No}, TNumberCase{"$", No},
        TNumberCase{"0x", No}, TNumberCase{"  $G", No}, TNumberCase{"  12a", No},
        TNumberCase{"1.0", No}, TNumberCase{"\t1", No}, TNumberCase{"  0x-1", No},
        TNumberCase{"  $$1", No}, TNumberCase{"  x0x1", No}, TNumberCase{"1e3", No}));

}  // namespace
}  // namespace zelvane
