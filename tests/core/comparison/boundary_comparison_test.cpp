#include "comparison/boundary_comparison.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "check_errors.h"

namespace zelvane {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double MinSubnormal = std::numeric_limits<double>::denorm_min();

// A run just after its lists were fetched, with a completely read time step of NodeCount nodes.
TRunState MakeRun(int32_t NodeCount) {
  TRunState run;
  run.NodeCount = NodeCount;
  run.NodeValues.Pressure.assign(NodeCount, 0.0);
  run.NodeValues.Concentration.assign(NodeCount, 0.0);
  run.FirstPres = true;
  run.FirstConc = true;
  run.AllNodesRead = true;
  return run;
}

void ExpectExtreme(const TBoundaryExtreme& actual, double RelativeDifference, int32_t NodeIndex,
                   double Specified, double Calculated) {
  EXPECT_EQ(actual.RelativeDifference, RelativeDifference);
  EXPECT_EQ(actual.NodeIndex, NodeIndex);
  EXPECT_EQ(actual.Specified, Specified);
  EXPECT_EQ(actual.Calculated, Calculated);
}

void ExpectStartValues(const TBoundaryExtreme& actual) { ExpectExtreme(actual, 0.0, 0, 0.0, 0.0); }

// The message of the failure the comparison ends with, or "" when it completes.
std::string FailureOf(TRunState& run) {
  try {
    CompareBoundaryValues(run);
  } catch (const ECheckFailure& failure) {
    return failure.what();
  }
  return "";
}

TEST(CompareBoundaryValues, TimeStepNotReadCompletelyChangesNothing) {
  TRunState run = MakeRun(3);
  run.PresNodes = {{0, 5.0, 0.0}};
  run.ConcNodes = {{1, 7.0}};
  run.NodeValues.Pressure = {1.0, 2.0, 3.0};
  run.AllNodesRead = false;

  CompareBoundaryValues(run);

  EXPECT_TRUE(run.FirstPres);
  EXPECT_TRUE(run.FirstConc);
  ExpectStartValues(run.Results.MaxPres);
  ExpectStartValues(run.Results.MinPres);
  ExpectStartValues(run.Results.MaxConc);
  ExpectStartValues(run.Results.MinConc);
}

TEST(CompareBoundaryValues, NegativeNodeIndexIsSkippedWithoutClearingTheFirstFlag) {
  TRunState run = MakeRun(5);
  run.PresNodes = {{-1, 100.0, 0.0}, {4, 2.0, 0.0}};
  run.ConcNodes = {{-3, 1.0}};
  run.NodeValues.Pressure[4] = 1.0;

  CompareBoundaryValues(run);

  ExpectExtreme(run.Results.MaxPres, 2.0 / 3.0, 4, 2.0, 1.0);
  ExpectExtreme(run.Results.MinPres, 2.0 / 3.0, 4, 2.0, 1.0);
  EXPECT_FALSE(run.FirstPres);
  // A list whose every entry is skipped keeps its start values and its first flag.
  EXPECT_TRUE(run.FirstConc);
  ExpectStartValues(run.Results.MaxConc);
  ExpectStartValues(run.Results.MinConc);
}

TEST(CompareBoundaryValues, FirstEntrySetsBothExtremesEvenAtZero) {
  TRunState run = MakeRun(2);
  run.ConcNodes = {{1, 20.0}, {0, 10.0}};
  run.NodeValues.Concentration = {12.0, 20.0};

  CompareBoundaryValues(run);

  // The min keeps the first entry's 0; only the max moves to the later, larger difference.
  ExpectExtreme(run.Results.MinConc, 0.0, 1, 20.0, 20.0);
  ExpectExtreme(run.Results.MaxConc, 2.0 / 11.0, 0, 10.0, 12.0);
  EXPECT_FALSE(run.FirstConc);
  EXPECT_TRUE(run.FirstPres);
}

TEST(CompareBoundaryValues, EarliestOfEqualDifferencesKeepsTheExtreme) {
  TRunState run = MakeRun(5);
  // Relative differences: node 0 in between, nodes 1 and 3 largest (2/3), nodes 2 and 4
  // smallest (2/11).
  run.PresNodes = {{0, 3.0, 0.0}, {1, 2.0, 0.0}, {2, 10.0, 0.0}, {3, 4.0, 0.0}, {4, 20.0, 0.0}};
  run.NodeValues.Pressure = {2.0, 1.0, 12.0, 2.0, 24.0};

  CompareBoundaryValues(run);
  ExpectExtreme(run.Results.MaxPres, 2.0 / 3.0, 1, 2.0, 1.0);
  ExpectExtreme(run.Results.MinPres, 2.0 / 11.0, 2, 10.0, 12.0);

  // The next time step repeats the same two differences at nodes 3 and 4 only.
  run.NodeValues.Pressure = {2.4, 1.5, 14.0, 2.0, 24.0};
  CompareBoundaryValues(run);
  ExpectExtreme(run.Results.MaxPres, 2.0 / 3.0, 1, 2.0, 1.0);
  ExpectExtreme(run.Results.MinPres, 2.0 / 11.0, 2, 10.0, 12.0);

  // A larger difference in a later time step takes the max with that step's calculated value.
  run.NodeValues.Pressure = {2.4, 1.5, 14.0, 1.0, 24.0};
  CompareBoundaryValues(run);
  ExpectExtreme(run.Results.MaxPres, 6.0 / 5.0, 3, 4.0, 1.0);
  ExpectExtreme(run.Results.MinPres, 2.0 / 11.0, 2, 10.0, 12.0);
}

struct TDifferenceCase {
  const char* Name;
  double Specified;
  double Calculated;
  double Expected;
};

// Expected values follow from the definition: D = S - C, A = (S + C) / 2 with the sum and the
// half in the extended format, R = D / A (or D / S, D / C, D), each rounded to 64 bits and
// then to double.
const TDifferenceCase DifferenceCases[] = {
    {"average as divisor", 2.0, 1.0, 2.0 / 3.0},
    {"both negative", -2.0, -1.0, 2.0 / 3.0},
    {"zero average, specified as divisor", 1.0, -1.0, 2.0},
    {"specified zero", 0.0, 4.0, 2.0},
    {"both zero", 0.0, 0.0, 0.0},
    {"negative zeros", -0.0, 0.0, 0.0},
    {"next double above one", 0x1.0000000000001p+0, 1.0, 0x1p-52},
    // The half of the smallest subnormal rounds to 0, so the zero tests see the stored A.
    {"average underflows, specified as divisor", MinSubnormal, 0.0, 1.0},
    {"average underflows, calculated as divisor", 0.0, MinSubnormal, 1.0},
    {"subnormal values", 3 * MinSubnormal, MinSubnormal, 1.0},
    // S + C = 2.5 * 2^1023 is beyond the double range, but the extended sum holds it and its
    // half 1.25 * 2^1023 is a double: R = 2^1022 / A = 0.4. A sum formed in double would be
    // infinite.
    {"sum beyond the double range", 0x1.8p+1023, 0x1p+1023, 0.4},
    {"largest doubles", DBL_MAX, DBL_MAX, 0.0},
    // S - C = 1 + 2^-51 + 2^-53 + 2^-80 rounds to 1 + 2^-51 + 2^-53 in 64 bits, a tie that
    // rounds to even: D = 1 + 2^-51 and R = 2. Rounded to double at once, D = 1 + 3 * 2^-52 and
    // R = 2 + 2^-51.
    {"difference rounded twice", 0x1.0000000000002p+0, -0x1.0000002p-53, 2.0},
    // S + C = 1 + 2^-53 + 2^-80 rounds to 1 + 2^-53, whose half ties down to A = 0.5: R = 2 - 2^-52.
    // A sum rounded to double at once gives A = 0.5 + 2^-53 and R = 2 - 3 * 2^-52.
    {"sum rounded twice", 1.0, 0x1.0000002p-53, 0x1.fffffffffffffp+0},
    // D and A are exact; the quotient's 64-bit rounding lands on a tie between two doubles.
    // Rounded to double at once it gives 0x1.74104dca02bcdp-2.
    {"quotient rounded twice", 0x1.4bf63f81674edp+0, 0x1.cbc760c6835e7p-1,
     0x1.74104dca02bccp-2},
};

class RelativeDifference : public testing::TestWithParam<TDifferenceCase> {};

TEST_P(RelativeDifference, IsTheSameForBothLists) {
  const TDifferenceCase& c = GetParam();
  TRunState run = MakeRun(2);
  run.PresNodes = {{1, c.Specified, 0.0}};
  run.ConcNodes = {{0, c.Specified}};
  run.NodeValues.Pressure[1] = c.Calculated;
  run.NodeValues.Concentration[0] = c.Calculated;

  CompareBoundaryValues(run);

  ExpectExtreme(run.Results.MaxPres, c.Expected, 1, c.Specified, c.Calculated);
  ExpectExtreme(run.Results.MinPres, c.Expected, 1, c.Specified, c.Calculated);
  ExpectExtreme(run.Results.MaxConc, c.Expected, 0, c.Specified, c.Calculated);
  ExpectExtreme(run.Results.MinConc, c.Expected, 0, c.Specified, c.Calculated);
}

INSTANTIATE_TEST_SUITE_P(Cases, RelativeDifference, testing::ValuesIn(DifferenceCases),
                         [](const testing::TestParamInfo<TDifferenceCase>& info) {
                           std::string name = info.param.Name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(CompareBoundaryValues, DigitsOfTheClosestDistinctValues) {
  TRunState run = MakeRun(1);
  run.PresNodes = {{0, 0x1.0000000000001p+0, 0.0}};
  run.NodeValues.Pressure[0] = 1.0;
  CompareBoundaryValues(run);
  EXPECT_EQ(MatchingDigits(run.Results.MaxPres.RelativeDifference), "16");
}

// |D| is the comparison's own D = S - C, rounded as the relative difference's is: first to a
// 64-bit significand, then to double.
TEST(CompareBoundaryValues, AbsoluteDifferenceIsTheComparisonsOwnDifference) {
  struct {
    double Specified;
    double Calculated;
    double Absolute;
  } cases[] = {
      {2.0, 1.0, 1.0},
      {-2.0, -1.0, 1.0},
      {0.0, -0.322, 0.322},
      {0.0, 0.0, 0.0},
      {3 * MinSubnormal, MinSubnormal, 2 * MinSubnormal},
      // 1 + 2^-51 + 2^-53 + 2^-80 ties to even in 64 bits; rounded to double at once it would
      // be 1 + 3 * 2^-52.
      {0x1.0000000000002p+0, -0x1.0000002p-53, 0x1.0000000000002p+0},
  };
  for (const auto& c : cases) {
    TRunState run = MakeRun(1);
    run.PresNodes = {{0, c.Specified, 0.0}};
    run.ConcNodes = {{0, c.Specified}};
    run.NodeValues.Pressure[0] = c.Calculated;
    run.NodeValues.Concentration[0] = c.Calculated;
    CompareBoundaryValues(run);
    EXPECT_EQ(run.Results.MaxPres.AbsoluteDifference, c.Absolute) << c.Specified;
    EXPECT_EQ(run.Results.MaxAbsPres.AbsoluteDifference, c.Absolute) << c.Specified;
    EXPECT_EQ(run.Results.MaxAbsConc.AbsoluteDifference, c.Absolute) << c.Specified;
  }
}

TEST(CompareBoundaryValues, LargestAbsoluteDifferenceKeepsTheEarliestOfEqualOnes) {
  TRunState run = MakeRun(4);
  // Absolute differences 1, 3, 3 and 2; relative ones largest at node 0, which specifies 0.
  run.PresNodes = {{0, 0.0, 0.0}, {1, 1000.0, 0.0}, {2, 2000.0, 0.0}, {3, 10.0, 0.0}};
  run.NodeValues.Pressure = {1.0, 1003.0, 1997.0, 12.0};
  CompareBoundaryValues(run);
  ExpectExtreme(run.Results.MaxPres, 2.0, 0, 0.0, 1.0);
  EXPECT_EQ(run.Results.MaxAbsPres.NodeIndex, 1);
  EXPECT_EQ(run.Results.MaxAbsPres.Specified, 1000.0);
  EXPECT_EQ(run.Results.MaxAbsPres.Calculated, 1003.0);
  EXPECT_EQ(run.Results.MaxAbsPres.AbsoluteDifference, 3.0);

  // A later block with the same largest absolute difference leaves the earlier; a larger one
  // takes its place with that block's step.
  run.BlockStep = 2;
  CompareBoundaryValues(run);
  EXPECT_EQ(run.Results.MaxAbsPres.NodeIndex, 1);
  EXPECT_EQ(run.Results.MaxAbsPres.TimeStep, 0);
  run.BlockStep = 3;
  run.NodeValues.Pressure[3] = 6.0;
  CompareBoundaryValues(run);
  EXPECT_EQ(run.Results.MaxAbsPres.NodeIndex, 3);
  EXPECT_EQ(run.Results.MaxAbsPres.TimeStep, 3);
  EXPECT_EQ(run.Results.MaxAbsPres.AbsoluteDifference, 4.0);
}

// What the advice is judged on: the values other than 0 alone, by part of the run.
TEST(CompareBoundaryValues, HeldValuesLeaveSpecifiedValuesOfZeroAside) {
  TRunState run = MakeRun(3);
  run.Results.PressureHeld.SmallBelow = 50.0;
  run.PresNodes = {{0, 0.0, 0.0}, {1, 8.0, 0.0}, {2, -1000.0, 0.0}};
  // Relative differences: 2 at node 0, 0.0625 / 8.03125 at node 1, 1 / 999.5 at node 2.
  run.NodeValues.Pressure = {0.5, 8.0625, -999.0};
  run.BlockStep = 1;
  CompareBoundaryValues(run);
  // A later block whose values a file changed: node 2 now worst.
  run.BlockStep = 5;
  run.PressureChanged = true;
  run.NodeValues.Pressure = {0.5, 8.0, -990.0};
  CompareBoundaryValues(run);
  // And one without a change, held better.
  run.BlockStep = 6;
  run.PressureChanged = false;
  run.NodeValues.Pressure = {0.5, 8.0, -1000.5};
  CompareBoundaryValues(run);

  const THeldValues& held = run.Results.PressureHeld;
  ASSERT_TRUE(held.Worst.has_value());
  EXPECT_EQ(run.Results.MaxPres.NodeIndex, 0);
  EXPECT_EQ(held.Worst->NodeIndex, 2);
  EXPECT_EQ(held.Worst->TimeStep, 5);
  EXPECT_DOUBLE_EQ(held.Worst->RelativeDifference, 10.0 / 995.0);
  EXPECT_EQ(held.SmallestSpecified, 8.0);
  EXPECT_EQ(held.LargestSpecified, 1000.0);
  EXPECT_EQ(held.FirstStep, 1);
  EXPECT_DOUBLE_EQ(held.AtFirstStep, 0.0625 / 8.03125);
  EXPECT_DOUBLE_EQ(held.AtChangedSteps, 10.0 / 995.0);
  EXPECT_DOUBLE_EQ(held.AtOtherSteps, 0.5 / 1000.25);
  EXPECT_DOUBLE_EQ(held.AtSmallestValues, 0.0625 / 8.03125);
  EXPECT_DOUBLE_EQ(held.AtOtherValues, 10.0 / 995.0);
  EXPECT_FALSE(run.Results.ConcentrationHeld.Worst.has_value());
}

TEST(CompareBoundaryValues, OnlySpecifiedValuesOfZeroHoldNothing) {
  TRunState run = MakeRun(1);
  run.ConcNodes = {{0, 0.0}};
  run.NodeValues.Concentration[0] = 1e-9;
  CompareBoundaryValues(run);
  EXPECT_FALSE(run.FirstConc);
  EXPECT_FALSE(run.Results.ConcentrationHeld.Worst.has_value());
  EXPECT_EQ(run.Results.ConcentrationHeld.AtFirstStep, -1.0);
  EXPECT_EQ(run.Results.MaxAbsConc.AbsoluteDifference, 1e-9);
}

struct TFailureCase {
  double Specified;
  double Calculated;
  std::string_view Message;
};

TEST(CompareBoundaryValues, FailsOnValuesItCannotCompare) {
  const TFailureCase cases[] = {
      {NaN, 1.0, messages::InvalidFloatingPointOperation},
      {1.0, NaN, messages::InvalidFloatingPointOperation},
      {Inf, 1.0, messages::InvalidFloatingPointOperation},
      {1.0, -Inf, messages::InvalidFloatingPointOperation},
      {Inf, Inf, messages::InvalidFloatingPointOperation},
      {DBL_MAX, -DBL_MAX, messages::FloatingPointOverflow},
      {-DBL_MAX, DBL_MAX / 2, messages::FloatingPointOverflow},
  };
  for (const TFailureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Specified << " against " << c.Calculated);
    TRunState pres = MakeRun(1);
    pres.PresNodes = {{0, c.Specified, 0.0}};
    pres.NodeValues.Pressure[0] = c.Calculated;
    EXPECT_EQ(FailureOf(pres), c.Message);

    TRunState conc = MakeRun(1);
    conc.ConcNodes = {{0, c.Specified}};
    conc.NodeValues.Concentration[0] = c.Calculated;
    EXPECT_EQ(FailureOf(conc), c.Message);
  }
}

TEST(CompareBoundaryValues, NodeOutsideTheModelEndsTheRun) {
  TRunState run = MakeRun(231);
  run.PresNodes = {{230, 1.0, 0.0}, {231, 1.0, 0.0}};
  run.ConcNodes = {{500, 1.0}};
  EXPECT_EQ(FailureOf(run), "Specified-pressure node 232 is outside the model's 231 nodes");

  run = MakeRun(231);
  run.ConcNodes = {{0, 1.0}, {std::numeric_limits<int32_t>::max(), 1.0}};
  EXPECT_EQ(FailureOf(run),
            "Specified-concentration node 2147483648 is outside the model's 231 nodes");
}

}  // namespace
}  // namespace zelvane
