// A node file's table of time steps against the times the input file's schedule gives them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "check_errors.h"
#include "comparison/step_times_match.h"

namespace zelvane {
namespace {

// Passes table rows and the schedule's times to CheckTabledStepTimes, which returns quietly when
// they agree and throws ECheckFailure when they don't. The test turns either outcome into a
// string, so one comparison covers both. A step number is the index of its time in StepTimes,
// counted from step 0.
struct TTimesCase {
  std::string Name;
  std::vector<TSolvedSteps> Rows;
  std::vector<double> StepTimes;
  std::string Failure;  // empty: the table belongs to the run
};

void PrintTo(const TTimesCase& Case, std::ostream* Out) { *Out << Case.Name; }

TSolvedSteps Row(int32_t Step, std::string Time) { return {Step, Step, Step, std::move(Time)}; }

// Must stay above TimesCases, whose initializers use it: globals in one source file are
// initialized in order of definition.
const std::string AnotherRun =
    " s: the node file belongs to another run, or the input file changed after the run";

// 86400.123456789 printed to seven digits is 8.640012E+04. The text 8.640013E+04 means 86400.13,
// about 0.0065 away and so beyond half a unit of the last digit, 0.005.
const TTimesCase TimesCases[] = {
    {"TimesPrintedToSevenDigitsMatch", {Row(0, "0.000000E+00"), Row(1, "6.000000E+01")},
     {0.0, 60.0}, ""},
    {"RoundingToThePrintedDigitsIsNoDifference", {Row(1, "8.640012E+04")},
     {0.0, 86400.123456789}, ""},
    {"HalfAUnitBeyondIsADifference", {Row(1, "8.640013E+04")}, {0.0, 86400.123456789},
     "The node file's time step 1 is at 8.640013E+04 s, the input file's at 86400.123456789" +
         AnotherRun},
    {"TheFirstStepThatDiffersIsNamed",
     {Row(1, "6.000000E+01"), Row(12, "2.2E+03"), Row(13, "9.9E+03")},
     std::vector<double>{0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600, 660, 720, 780},
     "The node file's time step 12 is at 2.2E+03 s, the input file's at 720" + AnotherRun},
    {"StepsBeyondTheRunAndUnreadableTimesSayNothing",
     {Row(5, "1.0E+09"), Row(1, "******")}, {0.0, 60.0}, ""},
};

class TabledStepTimes : public ::testing::TestWithParam<TTimesCase> {};

TEST_P(TabledStepTimes, BelongToTheRunOrNameTheFirstStepThatDiffers) {
  const TTimesCase& c = GetParam();
  // Stays empty unless the check throws, matching the cases that expect no failure.
  std::string failure;
  try {
    CheckTabledStepTimes(c.Rows, c.StepTimes, '.');
  } catch (const ECheckFailure& e) {
    failure = e.Message();
  }
  EXPECT_EQ(failure, c.Failure);
}

// Case names become test names unchanged, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, TabledStepTimes, ::testing::ValuesIn(TimesCases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace zelvane
