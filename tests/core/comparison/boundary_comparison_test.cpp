#include "comparison/boundary_comparison.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "check_errors.h"
#include "comparison/values_in_force.h"

namespace zelvane {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double MinSubnormal = std::numeric_limits<double>::denorm_min();

// A comparison of NodeCount nodes, fed blocks by hand as the node file pass feeds them: both
// lists compared at every block, Pressure and Concentration the values of the next block.
struct TBlocks {
  TBlocks(int32_t NodeCount, std::vector<TSpecPresNode> Pressures,
          std::vector<TSpecConcNode> Concentrations = {},
          std::vector<TEntryChange> PressureChanges = {})
      : Pressure(static_cast<std::size_t>(NodeCount), 0.0),
        Concentration(static_cast<std::size_t>(NodeCount), 0.0),
        Comparison(NodeCount, ValuesOf(std::move(Pressures), std::move(Concentrations),
                                       std::move(PressureChanges)),
                   {}) {}

  static TValuesInForce ValuesOf(std::vector<TSpecPresNode> Pressures,
                                 std::vector<TSpecConcNode> Concentrations,
                                 std::vector<TEntryChange> PressureChanges) {
    std::vector<int32_t> pressureNodes, concentrationNodes;
    for (const TSpecPresNode& entry : Pressures) pressureNodes.push_back(entry.NodeIndex);
    for (const TSpecConcNode& entry : Concentrations) concentrationNodes.push_back(entry.NodeIndex);
    return TValuesInForce(
        true, true,
        TListInForce<TSpecPresNode>(std::move(Pressures), std::move(pressureNodes),
                                    std::move(PressureChanges)),
        TListInForce<TSpecConcNode>(std::move(Concentrations), std::move(concentrationNodes), {}));
  }

  void Compare(int32_t Step = 0) {
    TNodeFileBlock block;
    block.Step = Step;
    block.Pressure = Pressure;
    block.Concentration = Concentration;
    Comparison.TakeBlock(block);
  }
  // The message of the failure the block's comparison ends with, or "" when it completes.
  std::string FailureOf() {
    try {
      Compare();
    } catch (const ECheckFailure& failure) {
      return failure.what();
    }
    return "";
  }
  const TListResult& Pressures() const { return Comparison.Lists()[TBoundaryList::Pressure]; }
  const TListResult& Concentrations() const {
    return Comparison.Lists()[TBoundaryList::Concentration];
  }

  std::vector<double> Pressure;
  std::vector<double> Concentration;
  TBoundaryComparison Comparison;
};

void ExpectExtreme(const TBoundaryExtreme& actual, double RelativeDifference, int32_t NodeIndex,
                   double Specified, double Calculated) {
  EXPECT_EQ(actual.RelativeDifference, RelativeDifference);
  EXPECT_EQ(actual.NodeIndex, NodeIndex);
  EXPECT_EQ(actual.Specified, Specified);
  EXPECT_EQ(actual.Calculated, Calculated);
}

void ExpectStartValues(const TBoundaryExtreme& actual) { ExpectExtreme(actual, 0.0, 0, 0.0, 0.0); }

TEST(BoundaryComparison, BeforeAnyBlockNothingIsComparedAndTheExtremesAreTheStartValues) {
  TBlocks run(3, {{0, 5.0, 0.0}}, {{1, 7.0}});
  for (const TListResult* list : {&run.Pressures(), &run.Concentrations()}) {
    EXPECT_FALSE(list->Compared);
    ExpectStartValues(list->Max);
    ExpectStartValues(list->Min);
    ExpectStartValues(list->MaxAbs);
  }
}

TEST(BoundaryComparison, NegativeNodeIndexIsSkippedAndALaterEntryComparedFirst) {
  TBlocks run(5, {{-1, 100.0, 0.0}, {4, 2.0, 0.0}}, {{-3, 1.0}});
  run.Pressure[4] = 1.0;

  run.Compare();

  ExpectExtreme(run.Pressures().Max, 2.0 / 3.0, 4, 2.0, 1.0);
  ExpectExtreme(run.Pressures().Min, 2.0 / 3.0, 4, 2.0, 1.0);
  EXPECT_TRUE(run.Pressures().Compared);
  // A list whose every entry is skipped keeps its start values and compared nothing.
  EXPECT_FALSE(run.Concentrations().Compared);
  ExpectStartValues(run.Concentrations().Max);
  ExpectStartValues(run.Concentrations().Min);
}

TEST(BoundaryComparison, FirstEntrySetsBothExtremesEvenAtZero) {
  TBlocks run(2, {}, {{1, 20.0}, {0, 10.0}});
  run.Concentration = {12.0, 20.0};

  run.Compare();

  // The min keeps the first entry's 0; only the max moves to the later, larger difference.
  ExpectExtreme(run.Concentrations().Min, 0.0, 1, 20.0, 20.0);
  ExpectExtreme(run.Concentrations().Max, 2.0 / 11.0, 0, 10.0, 12.0);
  EXPECT_TRUE(run.Concentrations().Compared);
  EXPECT_FALSE(run.Pressures().Compared);
}

TEST(BoundaryComparison, EarliestOfEqualDifferencesKeepsTheExtreme) {
  // Relative differences: node 0 in between, nodes 1 and 3 largest (2/3), nodes 2 and 4
  // smallest (2/11).
  TBlocks run(5, {{0, 3.0, 0.0}, {1, 2.0, 0.0}, {2, 10.0, 0.0}, {3, 4.0, 0.0}, {4, 20.0, 0.0}});
  run.Pressure = {2.0, 1.0, 12.0, 2.0, 24.0};

  run.Compare();
  ExpectExtreme(run.Pressures().Max, 2.0 / 3.0, 1, 2.0, 1.0);
  ExpectExtreme(run.Pressures().Min, 2.0 / 11.0, 2, 10.0, 12.0);

  // The next time step repeats the same two differences at nodes 3 and 4 only.
  run.Pressure = {2.4, 1.5, 14.0, 2.0, 24.0};
  run.Compare();
  ExpectExtreme(run.Pressures().Max, 2.0 / 3.0, 1, 2.0, 1.0);
  ExpectExtreme(run.Pressures().Min, 2.0 / 11.0, 2, 10.0, 12.0);

  // A larger difference in a later time step takes the max with that step's calculated value.
  run.Pressure = {2.4, 1.5, 14.0, 1.0, 24.0};
  run.Compare();
  ExpectExtreme(run.Pressures().Max, 6.0 / 5.0, 3, 4.0, 1.0);
  ExpectExtreme(run.Pressures().Min, 2.0 / 11.0, 2, 10.0, 12.0);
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
  TBlocks run(2, {{1, c.Specified, 0.0}}, {{0, c.Specified}});
  run.Pressure[1] = c.Calculated;
  run.Concentration[0] = c.Calculated;

  run.Compare();

  ExpectExtreme(run.Pressures().Max, c.Expected, 1, c.Specified, c.Calculated);
  ExpectExtreme(run.Pressures().Min, c.Expected, 1, c.Specified, c.Calculated);
  ExpectExtreme(run.Concentrations().Max, c.Expected, 0, c.Specified, c.Calculated);
  ExpectExtreme(run.Concentrations().Min, c.Expected, 0, c.Specified, c.Calculated);
}

INSTANTIATE_TEST_SUITE_P(Cases, RelativeDifference, testing::ValuesIn(DifferenceCases),
                         [](const testing::TestParamInfo<TDifferenceCase>& info) {
                           std::string name = info.param.Name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(BoundaryComparison, DigitsOfTheClosestDistinctValues) {
  TBlocks run(1, {{0, 0x1.0000000000001p+0, 0.0}});
  run.Pressure[0] = 1.0;
  run.Compare();
  EXPECT_EQ(MatchingDigits(run.Pressures().Max.RelativeDifference), "16");
}

// |D| is the comparison's own D = S - C, rounded as the relative difference's is: first to a
// 64-bit significand, then to double.
TEST(BoundaryComparison, AbsoluteDifferenceIsTheComparisonsOwnDifference) {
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
    TBlocks run(1, {{0, c.Specified, 0.0}}, {{0, c.Specified}});
    run.Pressure[0] = c.Calculated;
    run.Concentration[0] = c.Calculated;
    run.Compare();
    EXPECT_EQ(run.Pressures().Max.AbsoluteDifference, c.Absolute) << c.Specified;
    EXPECT_EQ(run.Pressures().MaxAbs.AbsoluteDifference, c.Absolute) << c.Specified;
    EXPECT_EQ(run.Concentrations().MaxAbs.AbsoluteDifference, c.Absolute) << c.Specified;
  }
}

TEST(BoundaryComparison, LargestAbsoluteDifferenceKeepsTheEarliestOfEqualOnes) {
  // Absolute differences 1, 3, 3 and 2; relative ones largest at node 0, which specifies 0.
  TBlocks run(4, {{0, 0.0, 0.0}, {1, 1000.0, 0.0}, {2, 2000.0, 0.0}, {3, 10.0, 0.0}});
  run.Pressure = {1.0, 1003.0, 1997.0, 12.0};
  run.Compare();
  ExpectExtreme(run.Pressures().Max, 2.0, 0, 0.0, 1.0);
  EXPECT_EQ(run.Pressures().MaxAbs.NodeIndex, 1);
  EXPECT_EQ(run.Pressures().MaxAbs.Specified, 1000.0);
  EXPECT_EQ(run.Pressures().MaxAbs.Calculated, 1003.0);
  EXPECT_EQ(run.Pressures().MaxAbs.AbsoluteDifference, 3.0);

  // A later block with the same largest absolute difference leaves the earlier; a larger one
  // takes its place with that block's step.
  run.Compare(2);
  EXPECT_EQ(run.Pressures().MaxAbs.NodeIndex, 1);
  EXPECT_EQ(run.Pressures().MaxAbs.TimeStep, 0);
  run.Pressure[3] = 6.0;
  run.Compare(3);
  EXPECT_EQ(run.Pressures().MaxAbs.NodeIndex, 3);
  EXPECT_EQ(run.Pressures().MaxAbs.TimeStep, 3);
  EXPECT_EQ(run.Pressures().MaxAbs.AbsoluteDifference, 4.0);
}

// What the advice is judged on: the values other than 0 alone, by part of the run.
TEST(BoundaryComparison, HeldValuesLeaveSpecifiedValuesOfZeroAside) {
  // A file changes entry 1 at step 5, to the value it had: the block of step 5 is one whose
  // values a file changed.
  TBlocks run(3, {{0, 0.0, 0.0}, {1, 8.0, 0.0}, {2, -1000.0, 0.0}}, {}, {{5, 1, true, 8.0, 0.0}});
  // Relative differences: 2 at node 0, 0.0625 / 8.03125 at node 1, 1 / 999.5 at node 2.
  run.Pressure = {0.5, 8.0625, -999.0};
  run.Compare(1);
  // A later block whose values a file changed: node 2 now worst.
  run.Pressure = {0.5, 8.0, -990.0};
  run.Compare(5);
  // And one without a change, held better.
  run.Pressure = {0.5, 8.0, -1000.5};
  run.Compare(6);

  const THeldValues& held = run.Pressures().Held;
  // 8 is among the list's smallest values, 1000 is not.
  EXPECT_DOUBLE_EQ(held.SmallBelow, 8.0 * std::sqrt(10.0));
  ASSERT_TRUE(held.Worst.has_value());
  EXPECT_EQ(run.Pressures().Max.NodeIndex, 0);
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
  EXPECT_FALSE(run.Concentrations().Held.Worst.has_value());
}

TEST(BoundaryComparison, OnlySpecifiedValuesOfZeroHoldNothing) {
  TBlocks run(1, {}, {{0, 0.0}});
  run.Concentration[0] = 1e-9;
  run.Compare();
  EXPECT_TRUE(run.Concentrations().Compared);
  EXPECT_FALSE(run.Concentrations().Held.Worst.has_value());
  EXPECT_EQ(run.Concentrations().Held.AtFirstStep, -1.0);
  EXPECT_EQ(run.Concentrations().MaxAbs.AbsoluteDifference, 1e-9);
}

struct TFailureCase {
  double Specified;
  double Calculated;
  std::string_view Message;
};

TEST(BoundaryComparison, FailsOnValuesItCannotCompare) {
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
    TBlocks pres(1, {{0, c.Specified, 0.0}});
    pres.Pressure[0] = c.Calculated;
    EXPECT_EQ(pres.FailureOf(), c.Message);

    TBlocks conc(1, {}, {{0, c.Specified}});
    conc.Concentration[0] = c.Calculated;
    EXPECT_EQ(conc.FailureOf(), c.Message);
  }
}

TEST(BoundaryComparison, NodeOutsideTheModelEndsTheRun) {
  TBlocks pressures(231, {{230, 1.0, 0.0}, {231, 1.0, 0.0}}, {{500, 1.0}});
  EXPECT_EQ(pressures.FailureOf(), "Specified-pressure node 232 is outside the model's 231 nodes");

  TBlocks concentrations(231, {}, {{0, 1.0}, {std::numeric_limits<int32_t>::max(), 1.0}});
  EXPECT_EQ(concentrations.FailureOf(),
            "Specified-concentration node 2147483648 is outside the model's 231 nodes");
}

}  // namespace
}  // namespace zelvane
