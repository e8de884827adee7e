// Strict conversion of the numbers the reader needs.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "text/value_number.h"

namespace zelvane::reader {
namespace {

// Value counts only where Status is Ok; the other rows carry a 0 that is not compared.
struct TIntegerCase {
  const char* Text;
  TNumberStatus Status;
  int32_t Value;
};

TEST(ReaderValueNumber, IntegersAreSignAndDigitsOnly) {
  // Form is told apart from size: digits that exceed 32 bits are OutOfRange, even when they exceed
  // 64, while any other character makes NotANumber. The lowest value, -2147483648, must pass
  // although its digits without the sign would not.
  const TIntegerCase cases[] = {
      {"0000000000", TNumberStatus::Ok, 0},
      {"-0", TNumberStatus::Ok, 0},
      {"+12", TNumberStatus::Ok, 12},
      {"-231", TNumberStatus::Ok, -231},
      {"2147483647", TNumberStatus::Ok, 2147483647},
      {"-2147483648", TNumberStatus::Ok, std::numeric_limits<int32_t>::min()},
      {"2147483648", TNumberStatus::OutOfRange, 0},
      {"-99999999999999999999", TNumberStatus::OutOfRange, 0},
      {"5.", TNumberStatus::NotANumber, 0},
      {"1e3", TNumberStatus::NotANumber, 0},
      {"12a", TNumberStatus::NotANumber, 0},
      {"+-1", TNumberStatus::NotANumber, 0},
      {"-", TNumberStatus::NotANumber, 0},
      {"", TNumberStatus::NotANumber, 0},
  };
  for (const auto& c : cases) {
    // No row expects -7, so a parser that answers Ok without storing a value is caught.
    int32_t value = -7;
    EXPECT_EQ(ParseInteger(c.Text, value), c.Status) << c.Text;
    if (c.Status == TNumberStatus::Ok) {
      EXPECT_EQ(value, c.Value) << c.Text;
    }
  }
}

struct TRealCase {
  const char* Text;
  TNumberStatus Status;
  double Value;
};

TEST(ReaderValueNumber, RealsInTheirFortranForms) {
  // The result decides the range, not the exponent alone: 0.01e311 is 1e309, above the largest
  // double of about 1.8e308, and is OutOfRange, while 0.000001e-399 is too small for a double and
  // reads as zero with Ok. The forms inf, nan and 0x10, which strtod would accept, are refused.
  const TRealCase cases[] = {
      {"1.5", TNumberStatus::Ok, 1.5},
      {".5", TNumberStatus::Ok, 0.5},
      {"5.", TNumberStatus::Ok, 5.0},
      {"1e3", TNumberStatus::Ok, 1000.0},
      {"1.5D3", TNumberStatus::Ok, 1500.0},
      {"1.5d-3", TNumberStatus::Ok, 0.0015},
      {"-.25E1", TNumberStatus::Ok, -2.5},
      {"+2", TNumberStatus::Ok, 2.0},
      {"9800.0D0", TNumberStatus::Ok, 9800.0},
      {"10044.902", TNumberStatus::Ok, 10044.902},
      {"0.000001e-399", TNumberStatus::Ok, 0.0},
      {"1e400", TNumberStatus::OutOfRange, 0.0},
      {"0.01e311", TNumberStatus::OutOfRange, 0.0},
      {"inf", TNumberStatus::NotANumber, 0.0},
      {"nan", TNumberStatus::NotANumber, 0.0},
      {"0x10", TNumberStatus::NotANumber, 0.0},
      {"1e", TNumberStatus::NotANumber, 0.0},
      {"1e+", TNumberStatus::NotANumber, 0.0},
      {".", TNumberStatus::NotANumber, 0.0},
      {"1.2.3", TNumberStatus::NotANumber, 0.0},
      {"e5", TNumberStatus::NotANumber, 0.0},
      {"1.5q3", TNumberStatus::NotANumber, 0.0},
  };
  for (const auto& c : cases) {
    double value = -7.0;
    EXPECT_EQ(ParseReal(c.Text, value), c.Status) << c.Text;
    if (c.Status == TNumberStatus::Ok) {
      EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
    }
  }
}

TEST(ReaderValueNumber, LongMantissaIsReadInFull) {
  double value = 0.0;
  // A hundred zeros and then 125 make 1.25e-101, which e101 brings back to 1.25. A reader that
  // kept only the leading digits would see nothing but zeros.
  std::string text = "0." + std::string(100, '0') + "125e101";
  ASSERT_EQ(ParseReal(text, value), TNumberStatus::Ok);
  EXPECT_DOUBLE_EQ(value, 1.25);
}

}  // namespace
}  // namespace zelvane::reader
