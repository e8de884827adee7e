#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "comparison/boundary_comparison.h"

namespace zelvane {
namespace {

struct TDigitsCase {
  double RelativeDifference;
  const char* Digits;
};

TEST(MatchingDigits, NothingForDifferencesNotAboveZero) {
  EXPECT_EQ(MatchingDigits(0.0), "");
  EXPECT_EQ(MatchingDigits(-0.0), "");
  EXPECT_EQ(MatchingDigits(-0.5), "");
  EXPECT_EQ(MatchingDigits(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(MatchingDigits, CountsTheAgreeingSignificantDigits) {
  const TDigitsCase cases[] = {
      {0.5, "1"},  {0.05, "2"}, {0.002, "3"}, {1.0, "1"},        {2.0, "1"},
      {9.99, "1"}, {10.0, "0"}, {12.0, "0"},  {150.0, "0"},      {0x1p-52, "16"},
      {2.0 / 3.0, "1"}, {std::nextafter(10.0, 0.0), "1"},  {std::nextafter(1.0, 0.0), "1"},
  };
  for (const TDigitsCase& c : cases)
    EXPECT_EQ(MatchingDigits(c.RelativeDifference), c.Digits) << c.RelativeDifference;
}

TEST(MatchingDigits, NoneFromTenOnwards) {
  // Every power of ten a double holds exactly must give 0, not 1 from a logarithm just short
  // of the whole number.
  double power = 10.0;
  for (int k = 1; k <= 22; ++k, power *= 10.0)
    EXPECT_EQ(MatchingDigits(power), "0") << "1e" << k;
  EXPECT_EQ(MatchingDigits(DBL_MAX), "0");
  EXPECT_EQ(MatchingDigits(std::numeric_limits<double>::infinity()), "0");
}

// The doubles nearest the negative powers of ten lie above or below them; each side counts
// differently.
struct TPowerCase {
  int K;
  double Nearest;
  int Digits;
};

TEST(MatchingDigits, JudgesTheExactValueNearPowersOfTen) {
  const TPowerCase cases[] = {
      {1, 1e-1, 1},    {2, 1e-2, 2},    {3, 1e-3, 3},    {4, 1e-4, 4},
      {5, 1e-5, 5},    {6, 1e-6, 7},    {7, 1e-7, 8},    {8, 1e-8, 8},
      {9, 1e-9, 9},    {10, 1e-10, 10}, {11, 1e-11, 12}, {12, 1e-12, 13},
      {13, 1e-13, 13}, {14, 1e-14, 15}, {15, 1e-15, 15}, {16, 1e-16, 17},
  };
  for (const TPowerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "1e-" << c.K);
    EXPECT_EQ(MatchingDigits(c.Nearest), std::to_string(c.Digits));
    // The neighbouring double on the far side of the power of ten counts the other way.
    const bool above = c.Digits == c.K;
    const double across = std::nextafter(c.Nearest, above ? 0.0 : 1.0);
    EXPECT_EQ(MatchingDigits(across), std::to_string(above ? c.K + 1 : c.K));
  }
}

TEST(MatchingDigits, TinyValuesGiveLargeCounts) {
  EXPECT_EQ(MatchingDigits(DBL_MIN), "308");  // 2.2e-308
  EXPECT_EQ(MatchingDigits(std::numeric_limits<double>::denorm_min()), "324");  // 4.9e-324
  EXPECT_EQ(MatchingDigits(0x1p-1060), "320");  // 8.1e-320, a subnormal
}

}  // namespace
}  // namespace zelvane
