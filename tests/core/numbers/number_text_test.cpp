#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace zelvane {
namespace {

struct TTextCase {
  double Value;
  const char* Text;
};

void ExpectTexts(const TTextCase* begin, const TTextCase* end, char separator) {
  for (const TTextCase* c = begin; c != end; ++c)
    EXPECT_EQ(NumberText(c->Value, separator), c->Text) << std::hexfloat << c->Value;
}

TEST(NumberText, SpecialValues) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const TTextCase cases[] = {
      {nan, "NAN"}, {-nan, "NAN"}, {inf, "INF"}, {-inf, "-INF"}, {0.0, "0"}, {-0.0, "0"},
  };
  ExpectTexts(std::begin(cases), std::end(cases), '.');
}

TEST(NumberText, FifteenSignificantDigits) {
  const TTextCase cases[] = {
      {0.5, "0.5"},
      {100.0, "100"},
      {-2.25, "-2.25"},
      {0.1 + 0.2, "0.3"},
      {2.0 / 3.0, "0.666666666666667"},
      {123.456, "123.456"},
      {0.1, "0.1"},
      {123456789012345.0, "123456789012345"},
      {123456789012345.6, "123456789012346"},
      {1234567890123456.0, "1.23456789012346E15"},
      {6.02e23, "6.02E23"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.000025, "2.5E-5"},
      {1e-7, "1E-7"},
      {-1e-5, "-1E-5"},
      {0.000142857142857142857, "0.000142857142857143"},
      // Rounded to 18 digits first: ...944|9998... becomes ...945|000, which then rounds up.
      {2.421072493769445, "2.42107249376945"},
      // The same, with a carry that leaves trailing zeros to drop.
      {7.123857119660995, "7.123857119661"},
      // ...654|967... keeps its 16th digit at 4 in 18 digits, so it rounds down.
      {8.019725416354655, "8.01972541635465"},
  };
  ExpectTexts(std::begin(cases), std::end(cases), '.');
}

TEST(NumberText, AroundTheSwitchToScientificForm) {
  const TTextCase cases[] = {
      {1e15, "1E15"},
      {1e16, "1E16"},
      {9.99999999999999e14, "999999999999999"},
      {999999999999999.4, "999999999999999"},
      {999999999999999.5, "1E15"},  // the carry out of the first digit raises the exponent
      {99999999999999.99, "100000000000000"},
      {0.0001, "0.0001"},
      {-0.0001, "-0.0001"},
      {0.000099999, "9.9999E-5"},
      {9.99999999999999e-5, "9.99999999999999E-5"},
      {9.999999999999999e-5, "0.0001"},  // rounding carries it back into the plain form
      {0.0009999999999999998, "0.001"},
  };
  ExpectTexts(std::begin(cases), std::end(cases), '.');
}

TEST(NumberText, ExtremesOfTheDoubleRange) {
  const TTextCase cases[] = {
      {DBL_MAX, "1.79769313486232E308"},
      {-DBL_MAX, "-1.79769313486232E308"},
      {DBL_MIN, "2.2250738585072E-308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {1e-310, "9.99999999999997E-311"},  // a subnormal: fewer bits than 15 digits need
      {1e100, "1E100"},
  };
  ExpectTexts(std::begin(cases), std::end(cases), '.');
}

TEST(NumberText, WritesTheGivenDecimalSeparator) {
  const TTextCase cases[] = {
      {0.5, "0,5"},
      {-2.25, "-2,25"},
      {100.0, "100"},
      {0.0001, "0,0001"},
      {0.000025, "2,5E-5"},
      {1234567890123456.0, "1,23456789012346E15"},
      {1e15, "1E15"},
  };
  ExpectTexts(std::begin(cases), std::end(cases), ',');
}

}  // namespace
}  // namespace zelvane
