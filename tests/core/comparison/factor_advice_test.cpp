// The rule for GNUP and GNUU: from the factor, the worst relative difference of a specified
// value other than 0 and the kind of solve, what to do and the factor to try.
#include "comparison/factor_advice.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "test_names.h"

namespace zelvane {
namespace {

struct TAdviceCase {
  std::string Name;
  double Current;
  std::optional<double> WorstRelative;
  std::optional<bool> Iterative;
  // Expected; no action: the rule gives no advice.
  std::optional<TAdviceAction> Action;
  std::optional<double> Suggested = std::nullopt;
  bool LowerBound = false;
  std::optional<int32_t> WorstDigits = std::nullopt;
};

void PrintTo(const TAdviceCase& Case, std::ostream* Out) { *Out << Case.Name; }

const TAdviceCase AdviceCases[] = {
    // 0.1 x 3.6e-4 / 10^-6.5 = 113.9: up to 200.
    {"four digits are raised to the next two", 0.1, 3.6011785349455e-4, false,
     TAdviceAction::Raise, 200.0, false, 4},
    // 1 x 1.5e-5 / 10^-6.5 = 47.4: up to 50.
    {"five digits are raised to the next five", 1.0, 1.5e-5, true, TAdviceAction::Raise, 50.0,
     false, 5},
    // 0.1 x 2.5e-4 / 10^-6.5 = 79.1: up to 100.
    {"a value past five goes to the next decade", 0.1, 2.5e-4, false, TAdviceAction::Raise,
     100.0, false, 4},
    // 1e-4 x 5e-5 / 10^-6.5 = 0.0158: up to 0.02.
    {"small factors round within their decade", 1e-4, 5e-5, false, TAdviceAction::Raise, 0.02,
     false, 5},
    {"an aimed factor a rounding error above two stays two", 2 * AimedRelativeDifference / 2e-5,
     2e-5, false, TAdviceAction::Raise, 2.0, false, 5},
    // 0.1 x 1e-3 / 10^-6.5 = 316: the double nearest 1e-3 matches 3 digits.
    {"three digits are raised to the next five", 0.1, 1e-3, false, TAdviceAction::Raise, 500.0,
     false, 3},
    // A relative difference of 1 or more at a value other than 0: the node is not held at all.
    {"a node not held gives a lower bound", 1e-3, 1.5, true, TAdviceAction::Raise, 5e3, true, 1},
    {"a relative difference of ten matches no digit", 1.0, 10.0, false, TAdviceAction::Raise,
     5e7, true, 0},
    {"six digits keep the factor", 0.1, 5e-6, true, TAdviceAction::Keep, std::nullopt, false, 6},
    {"seven digits keep it with any solver", 1e10, 5e-7, true, TAdviceAction::Keep, std::nullopt,
     false, 7},
    {"eight digits with the direct solver keep it", 1e10, 5e-8, false, TAdviceAction::Keep,
     std::nullopt, false, 8},
    {"eight digits with an iterative solve are checked with a tenth", 1e10, 5e-8, true,
     TAdviceAction::Check, 1e9, false, 8},
    {"an exact match with an iterative solve is checked", 0.5, 0.0, true, TAdviceAction::Check,
     0.05, false, std::nullopt},
    {"an exact match with the direct solver keeps it", 1e10, 0.0, false, TAdviceAction::Keep,
     std::nullopt, false, std::nullopt},
    {"nothing comparable gives none", 0.1, std::nullopt, true, TAdviceAction::None},
    // Whether the solve is iterative decides only from eight digits on.
    {"an unknown solve does not matter below eight digits", 0.1, 2.5e-4, std::nullopt,
     TAdviceAction::Raise, 100.0, false, 4},
    {"an unknown solve leaves eight digits without advice", 0.1, 5e-8, std::nullopt,
     std::nullopt},
    {"a factor of zero has no advice", 0.0, 1e-3, false, std::nullopt},
    {"a negative factor has no advice", -1.0, 1e-3, false, std::nullopt},
};

class FactorAdvice : public ::testing::TestWithParam<TAdviceCase> {};

TEST_P(FactorAdvice, FollowsTheRule) {
  const TAdviceCase& c = GetParam();
  const std::optional<TFactorAdvice> advice = AdviseFactor(c.Current, c.WorstRelative, c.Iterative);
  ASSERT_EQ(advice.has_value(), c.Action.has_value());
  if (!advice) return;
  EXPECT_EQ(advice->Action, *c.Action);
  EXPECT_EQ(advice->Current, c.Current);
  EXPECT_EQ(advice->Suggested, c.Suggested);
  EXPECT_EQ(advice->LowerBound, c.LowerBound);
  EXPECT_EQ(advice->WorstDigits, c.WorstDigits);
}

INSTANTIATE_TEST_SUITE_P(Cases, FactorAdvice, ::testing::ValuesIn(AdviceCases),
                         [](const ::testing::TestParamInfo<TAdviceCase>& info) {
                           return testing::SentenceName(info.param.Name);
                         });

TEST(RoundedUpTo125, TakesTheNextOneTwoOrFive) {
  const struct {
    double Value;
    double Rounded;
  } cases[] = {
      {1.0, 1.0},      {1.0000001, 2.0}, {2.0, 2.0},     {2.5, 5.0},     {5.0, 5.0},
      {5.5, 10.0},     {9.99, 10.0},     {113.8, 200.0}, {1e10, 1e10},   {3e-7, 5e-7},
      {1.2e-5, 2e-5},  {0.1, 0.1},       {0.3, 0.5},     {7e22, 1e23},   {999.9999999, 1000.0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundedUpTo125(c.Value), c.Rounded) << c.Value;
}

}  // namespace
}  // namespace zelvane
