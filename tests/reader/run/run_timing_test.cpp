// The run's time steps and the steps each schedule names, rebuilt from small input files.
#include "run/run_timing.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "reader_input_sketch.h"
#include "run/run_control.h"
#include "test_files.h"
#include "test_names.h"
#include "text/input_error.h"

namespace zelvane::testing {
namespace {

using zelvane::testing::SentenceName;

using reader::TRunTiming;
using Steps = std::vector<int32_t>;
using Times = std::vector<double>;

// Line numbers below are those of the example file (TInputSketch): the NSCH record of
// Dataset 6 on line 9, the schedules from line 10, one record each unless a list goes on.

// Steps 0 .. 15, 60 s apart, counted from the starting time.
const std::string FifteenMinutes =
    "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1. 15 0. 1.e+99 60. 9999 1. 1.e-20 1.e+99\n";

// Dataset 6 for the given records, headed by their number. A record may hold several lines and
// still counts once, but it moves the records after it further down, and with them the line
// numbers in their messages. Each record must end in a newline, or the next would run on in the
// same line.
std::string Schedules(const std::vector<std::string>& records) {
  std::string text = std::to_string(records.size()) + " 1 1\n";
  for (const std::string& record : records) text += record;
  return text + "-\n";
}

// Writes the sketch out and reads it as a real file. The name model.inp is fixed because the
// expected messages begin with it.
reader::TRunControl ReadSketch(const TInputSketch& sketch) {
  TTempDir dir;
  return reader::ReadRunControl(dir.Write("model.inp", sketch.Text()));
}

// Changes Dataset 6 alone; the other datasets keep the sketch's own text.
reader::TRunControl ReadSchedules(const std::vector<std::string>& records) {
  TInputSketch sketch;
  sketch.Dataset6 = Schedules(records);
  return ReadSketch(sketch);
}

// A double written so that reading it back gives the same double.
std::string Exact(double value) {
  // 17 significant digits are enough to tell any two doubles apart. With sign, point and exponent
  // the text takes at most 24 characters, so 40 leave room.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Each time is a product added to the first time, not a running sum. For the whole numbers used
// here both are exact and agree. For fractions they may not: ten tenths added one by one give
// 0.9999999999999999, while 0.1 * 10 gives 1, so such cases need their times written out.
Times Spaced(double first, double step, int count) {
  Times times;
  for (int n = 0; n < count; ++n) times.push_back(first + step * n);
  return times;
}

// The message of the EInputError that Action throws; empty when it throws none.
std::string FailureOf(const std::function<void()>& action) {
  // Only an input error is turned into text. Another exception passes through and fails the test,
  // and an action that does not throw gives an empty string, which differs from the expected
  // message.
  try {
    action();
  } catch (const reader::EInputError& error) {
    return error.what();
  }
  return {};
}

// How the run's steps fall in time.
struct TStepTimesCase {
  // A plain sentence, which SentenceName turns into the test's name; names must differ within a
  // suite.
  std::string Name;
  // Edits a fresh sketch before it is written, so a case states only what differs from the example
  // file.
  std::function<void(TInputSketch&)> Change;
  double StartTime;
  // The expected times with the start, step 0, included; the last step is therefore one less than
  // their number.
  Times StepTimes;
};

// GoogleTest finds this through the type's namespace when it prints a parameter. Without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const TStepTimesCase& c, std::ostream* out) { *out << c.Name; }

// Empty, but needed as a type of its own: its name ties the parameterised test to the cases
// instantiated for it.
class RunTimingStepTimes : public ::testing::TestWithParam<TStepTimesCase> {};

// The vectors are compared with ==, without a tolerance, because schedules are later matched to
// these times exactly. A rebuilt time that differs in its last bit fails here.
TEST_P(RunTimingStepTimes, AreRebuiltExactly) {
  TInputSketch sketch;
  GetParam().Change(sketch);
  const TRunTiming timing(ReadSketch(sketch), GetParam().StartTime);
  EXPECT_EQ(timing.StepTimes(), GetParam().StepTimes);
  EXPECT_EQ(timing.LastStep(), static_cast<int32_t>(GetParam().StepTimes.size()) - 1);
}

// Put in place of Dataset 2A, this line makes Dataset 6 be read as one record of time controls
// instead of a list of schedules.
const std::string Layout20 = "'HALVO VERSION 2.0 SOLUTE TRANSPORT'\n";
// With these modes the run has two time steps, 0 and 1, whatever Dataset 6 says about time.
const std::string SteadyModes = "'SATURATED' 'STEADY FLOW' 'STEADY TRANSPORT' 'COLD'\n";

INSTANTIATE_TEST_SUITE_P(
    EachTimeControl, RunTimingStepTimes,
    ::testing::Values(
        TStepTimesCase{"elapsed cycle from a start of 0",
                       [](TInputSketch& s) { s.Dataset6 = Schedules({FifteenMinutes}); }, 0.0,
                       Spaced(0.0, 60.0, 16)},
        TStepTimesCase{"elapsed cycle from a later start",
                       [](TInputSketch& s) { s.Dataset6 = Schedules({FifteenMinutes}); }, 1000.0,
                       Spaced(1000.0, 60.0, 16)},
        // 10, then the step doubles every second step up to 35, never below 5.
        TStepTimesCase{
            "cycle that grows every NTCYC steps up to TCMAX",
            [](TInputSketch& s) {
              // The increments are 10, 10, 20, 20, 35, 35: doubling 20 gives 40, which TCMAX cuts
              // to 35. NTMAX 6 counts the increments, so seven times result.
              s.Dataset6 = Schedules(
                  {"'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1. 6 0. 1.e99 10. 2 2. 5. 35.\n"});
            },
            0.0, Times{0, 10, 20, 40, 60, 95, 130}},
        TStepTimesCase{
            "cycle that shrinks to TCMIN, all scaled by SCALT",
            [](TInputSketch& s) {
              // Before scaling the increments are 5, 2.5, 1.5, 1.5, 1.5, since half of 2.5 is 1.25
              // and TCMIN raises it. SCALT 2 then makes them 10, 5, 3, 3, 3, so the limits apply
              // to the unscaled values.
              s.Dataset6 =
                  Schedules({"'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 2. 5 0. 1.e99 5. 1 .5 1.5 9.\n"});
            },
            0.0, Times{0, 10, 15, 18, 21, 24}},
        // The time that reaches TIMEL is the last step, past the limit or not.
        TStepTimesCase{
            "cycle whose last time passes its limit",
            [](TInputSketch& s) {
              // Elapsed times are 0, 120, 240 and 360. 240 is still below 250, so one more step is
              // taken, and the start of 7 is added to each.
              s.Dataset6 = Schedules(
                  {"'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1. 100 0. 250. 120. 9 1. 0. 1e9\n"});
            },
            7.0, Times{7, 127, 247, 367}},
        TStepTimesCase{"cycle of NTMAX 2147483647 ended by TIMEL",
                       [](TInputSketch& s) {
                         // NTMAX is the largest 32-bit integer, so counting one past it would
                         // overflow and reserving room for that many times is out of the question.
                         // TIMEL is met exactly at 100, and no step to 150 follows.
                         s.Dataset6 =
                             Schedules({"'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1. "
                                        "2147483647 0. 100. 50. 9 1. 0. 1e9\n"});
                       },
                       0.0, Times{0, 50, 100}},
        TStepTimesCase{
            "absolute list, sorted, with the start unused",
            [](TInputSketch& s) {
              // The four values run over two lines and are scaled by 10 before use. Absolute times
              // already stand on the run's clock, so the start of 5 is not added.
              s.Dataset6 = Schedules(
                  {"'TIME_STEPS' 'TIME LIST' 'ABSOLUTE' 10. 4\n 102. 100.\n 103.5 101.\n"});
            },
            5.0, Times{1000, 1010, 1020, 1035}},
        // Each elapsed time becomes TREF + d(n): one addition, rounded once.
        TStepTimesCase{"elapsed list added to the start last",
                       [](TInputSketch& s) {
                         // The expected time is written as a sum because 0.2 + 0.1 gives
                         // 0.30000000000000004, a different double from the literal 0.3.
                         s.Dataset6 =
                             Schedules({"'TIME_STEPS' 'TIME LIST' 'ELAPSED' 1. 2 0. 0.1\n"});
                       },
                       0.2, Times{0.2, 0.2 + 0.1}},
        TStepTimesCase{"steady transport from 0",
                       [](TInputSketch& s) {
                         s.Dataset4 = SteadyModes;
                         // No schedule is given and none is needed. A step in proportion to the
                         // start would vanish at 0, so the expected step here is 1.
                         s.Dataset6 = "0\n-\n";
                       },
                       0.0, Times{0.0, 1.0}},
        TStepTimesCase{"steady transport from a negative start",
                       [](TInputSketch& s) {
                         s.Dataset4 = SteadyModes;
                         // The step is a tenth of the start's size, taken as positive: 0.1 * 20 =
                         // 2 leads from -20 to -18, so time still runs forward.
                         s.Dataset6 = "0\n-\n";
                       },
                       -20.0, Times{-20.0, -18.0}},
        TStepTimesCase{"steady transport of the 2.0 layout from a large start",
                       [](TInputSketch& s) {
                         s.Dataset2A = Layout20;
                         s.Dataset4 = SteadyModes;
                         // A tenth of 1.0e4 gives the step of 1000. The zeros in the time controls
                         // have no effect, although a step length of 0 would stall a transient
                         // run.
                         s.Dataset6 = "0 0. 0. 0 0. 0. 1 1\n";
                       },
                       1.0e4, Times{1.0e4, 1.1e4}},
        // DT 10, doubled at step 2 (at most 25), kept at step 3; TMAX 60 is passed at step 4.
        TStepTimesCase{"2.0 layout growing every ITCYC steps until TMAX",
                       [](TInputSketch& s) {
                         s.Dataset2A = Layout20;
                         // The increments are 10, 20, 20, 25. Growth falls on the steps that ITCYC
                         // divides, so step 2 is already doubled, whereas the cycle above with
                         // NTCYC 2 keeps its first increment for two steps.
                         s.Dataset6 = "9 10. 60. 2 2. 25. 1 1\n";
                       },
                       0.0, Times{0, 10, 30, 50, 75}},
        TStepTimesCase{"2.0 layout from a later start, stopped by ITMAX",
                       [](TInputSketch& s) {
                         s.Dataset2A = Layout20;
                         // The increments are 10, 20 and 40. Even with ITCYC 1 the first step
                         // keeps the given length; growth begins at step 2.
                         s.Dataset6 = "3 10. 1.e99 1 2. 1.e99 1 1\n";
                       },
                       100.0, Times{100, 110, 130, 170}},
        TStepTimesCase{"2.0 layout with ITMAX 0",
                       [](TInputSketch& s) {
                         s.Dataset2A = Layout20;
                         // A run of step 0 alone: one time, the start, and a last step of 0.
                         s.Dataset6 = "0 10. 1.e99 1 2. 1.e99 1 1\n";
                       },
                       3.0, Times{3.0}}),
    [](const ::testing::TestParamInfo<TStepTimesCase>& info) { return SentenceName(info.param.Name); });

// The steps a schedule names.
struct TStepsCase {
  std::string Name;
  // The first record defines TIME_STEPS; a second one, where present, is the schedule under test.
  std::vector<std::string> Records;
  double StartTime;
  std::string Schedule;
  // Empty and absent differ: an empty list is a known schedule that names no step of this run, and
  // nullopt means that the run has no schedule of that name.
  std::optional<Steps> Expected;
};

void PrintTo(const TStepsCase& c, std::ostream* out) { *out << c.Name; }

class RunTimingSchedules : public ::testing::TestWithParam<TStepsCase> {};

// The steps are expected in ascending order whatever the order of the entries, and entries outside
// the run are left out without an error.
TEST_P(RunTimingSchedules, GiveTheirSteps) {
  const TRunTiming timing(ReadSchedules(GetParam().Records), GetParam().StartTime);
  EXPECT_EQ(timing.StepsOf(GetParam().Schedule), GetParam().Expected);
}

// TIME_STEPS at 0, 0.1, 0.1 + 0.1 and 0.1 + 0.1 + 0.1 = 0.30000000000000004.
const std::string TenthsFromZero =
    "'TIME_STEPS' 'TIME CYCLE' 'ABSOLUTE' 1. 3 0. 1.e99 0.1 9999 1. 0. 1.e99\n";

// In the growing cycle the first increment .5 is raised to TCMIN 1 and used three times, giving 1,
// 2, 3, 4. Doubled to 2 it gives 6, 8, 10, and the next doubling is held at TCMAX 3, giving 13.
// The following 16 lies past step 15 and is dropped. SCALT 60 turns these minutes into the seconds
// of the steps, 60 s apart. In the step cycle with the increment 2147483647, the entry after 5
// would exceed a 32-bit integer, so the sum needs a wider type or a check.
INSTANTIATE_TEST_SUITE_P(
    EachScheduleType, RunTimingSchedules,
    ::testing::Values(
        TStepsCase{"step list out of order",
                   {FifteenMinutes, "'S' 'STEP LIST' 4 10 3\n7 0\n"},
                   0.0,
                   "S",
                   Steps{0, 3, 7, 10}},
        TStepsCase{"step list entries past the last step dropped",
                   {FifteenMinutes, "'S' 'STEP LIST' 4 16 2 -1 15\n"},
                   0.0,
                   "S",
                   Steps{2, 15}},
        TStepsCase{"step cycle",
                   {FifteenMinutes, "'C' 'STEP CYCLE' 5 2 0 3\n"},
                   0.0,
                   "C",
                   Steps{2, 5, 8, 11, 14}},
        TStepsCase{"step cycle running down, past the last step",
                   {FifteenMinutes, "'C' 'STEP CYCLE' 6 18 0 -3\n"},
                   0.0,
                   "C",
                   Steps{0, 3, 6, 9, 12, 15}},
        TStepsCase{"step cycle with negative NSMAX",
                   {FifteenMinutes, "'C' 'STEP CYCLE' -1 2 0 3\n"},
                   0.0,
                   "C",
                   Steps{}},
        TStepsCase{"step cycle of NSMAX 2147483647 on steps far apart",
                   {FifteenMinutes, "'C' 'STEP CYCLE' 2 5 0 2147483647\n"},
                   0.0,
                   "C",
                   Steps{5}},
        TStepsCase{"elapsed time list scaled by SCALT over two lines",
                   {FifteenMinutes, "'T' 'TIME LIST' 'ELAPSED' 60. 3 10.\n 1 5\n"},
                   1000.0,
                   "T",
                   Steps{1, 5, 10}},
        TStepsCase{"time list entries outside the run dropped",
                   {FifteenMinutes, "'T' 'TIME LIST' 'ABSOLUTE' 1. 4 1060. 999. 1900.1 1900.\n"},
                   1000.0,
                   "T",
                   Steps{1, 15}},
        TStepsCase{"elapsed list against an absolute TIME_STEPS",
                   {"'TIME_STEPS' 'TIME LIST' 'ABSOLUTE' 1. 4 500. 560. 620. 680.\n",
                    "'E' 'TIME LIST' 'ELAPSED' 1. 3 180. 60. -60.\n"},
                   5.0,
                   "E",
                   Steps{1, 3}},
        TStepsCase{
            "time cycle whose last time passes its limit",
            {FifteenMinutes, "'C' 'TIME CYCLE' 'ELAPSED' 2. 100 0. 125. 60. 9999 1. 0. 1.e99\n"},
            0.0,
            "C",
            Steps{0, 2, 4, 6}},
        TStepsCase{"time cycle growing with TCMULT TCMIN TCMAX and NTCYC",
                   {FifteenMinutes, "'C' 'TIME CYCLE' 'ABSOLUTE' 60. 9 1. 1.e99 .5 3 2. 1. 3.\n"},
                   0.0,
                   "C",
                   Steps{1, 2, 3, 4, 6, 8, 10, 13}},
        TStepsCase{"sum of three tenths meets the step built the same way",
                   {TenthsFromZero, "'L' 'TIME CYCLE' 'ABSOLUTE' 1. 3 .1 1.e99 .1 9 1. 0. 1.\n"},
                   0.0,
                   "L",
                   Steps{1, 2, 3}},
        TStepsCase{"exact double of a sum written out meets its step",
                   {TenthsFromZero, "'L' 'TIME LIST' 'ABSOLUTE' 1. 1 0.30000000000000004\n"},
                   0.0,
                   "L",
                   Steps{3}},
        TStepsCase{"TIME_STEPS names every step",
                   {FifteenMinutes},
                   0.0,
                   "TIME_STEPS",
                   Steps{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        TStepsCase{"STEPS_1&UP names every step but the first",
                   {"'TIME_STEPS' 'TIME LIST' 'ELAPSED' 1. 3 0. 5. 9.\n"},
                   0.0,
                   "STEPS_1&UP",
                   Steps{1, 2}},
        TStepsCase{"STEP_0", {FifteenMinutes}, 0.0, "STEP_0", Steps{0}},
        TStepsCase{"STEP_1", {FifteenMinutes}, 0.0, "STEP_1", Steps{1}},
        TStepsCase{"STEP_1 of a run with step 0 alone",
                   {"'TIME_STEPS' 'TIME LIST' 'ELAPSED' 1. 1 0.\n"},
                   0.0,
                   "STEP_1",
                   Steps{}},
        TStepsCase{"names are case sensitive",
                   {FifteenMinutes, "'S' 'STEP LIST' 1 4\n"},
                   0.0,
                   "s",
                   std::nullopt},
        TStepsCase{"unknown name", {FifteenMinutes}, 0.0, "STEP_2", std::nullopt}),
    [](const ::testing::TestParamInfo<TStepsCase>& info) { return SentenceName(info.param.Name); });

// Asking for STEP_0 or STEP_1 here gives no value, not an error or an empty list, while STEPS_1&UP
// is still known.
TEST(RunTiming, KnowsNoStep0Or1ScheduleInThe20Layout) {
  TInputSketch sketch;
  sketch.Dataset2A = Layout20;
  sketch.Dataset6 = "3 10. 1.e99 1 1. 1.e99 1 1\n";
  const TRunTiming timing(ReadSketch(sketch), 0.0);
  EXPECT_EQ(timing.StepsOf("STEP_0"), std::nullopt);
  EXPECT_EQ(timing.StepsOf("STEP_1"), std::nullopt);
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(timing.StepsOf("STEPS_1&UP"), (Steps{1, 2, 3}));
}

// The schedule S is well formed and names step 1, which this run has, yet it is not known here.
// TIME_STEPS is known although no record defines it.
TEST(RunTiming, GivesSteadyTransportItsAutomaticSchedulesOnly) {
  TInputSketch sketch;
  sketch.Dataset4 = SteadyModes;
  sketch.Dataset6 = "1\n'S' 'STEP LIST' 1 1\n-\n";
  const TRunTiming timing(ReadSketch(sketch), 0.0);
  EXPECT_EQ(timing.StepsOf("TIME_STEPS"), (Steps{0, 1}));
  EXPECT_EQ(timing.StepsOf("STEP_1"), (Steps{1}));
  EXPECT_EQ(timing.StepsOf("S"), std::nullopt);
}

// A time schedule entry one unit in the last place from a step meets no step.
TEST(RunTiming, RefusesATimeOneUnitInTheLastPlaceFromAStep) {
  // Between 512 and 1024 neighbouring doubles lie about 1.1e-13 apart, so these two are the
  // closest values to step 10 that are not its time.
  const double below = std::nextafter(600.0, 0.0);
  const double above = std::nextafter(600.0, 1000.0);
  // Makes sure that the text put into the record still holds the neighbour; fewer digits would
  // round it to 600 and the schedule would meet its step.
  ASSERT_EQ(Exact(below), "599.99999999999989");
  const TRunTiming timing(
      ReadSchedules({FifteenMinutes, "'below' 'TIME LIST' 'ABSOLUTE' 1. 1 " + Exact(below) + "\n",
                     "'above' 'TIME LIST' 'ELAPSED' 1. 2 60. " + Exact(above) + "\n",
                     "'exact' 'TIME LIST' 'ABSOLUTE' 1. 1 600.\n"}),
      0.0);
  // The exact time is asked for first, which shows that step 10 can be met and that the refusals
  // below come from the last bit alone.
  EXPECT_EQ(timing.StepsOf("exact"), (Steps{10}));
  EXPECT_EQ(FailureOf([&] { timing.StepsOf("below"); }),
            "model.inp, line 11: Dataset 6: schedule 'below': time entry 1 = 599.99999999999989 "
            "meets no time step exactly: it lies between step 9 at 540 and step 10 at 600");
  // Entry 1, at 60, meets step 1, so the fault is reported for entry 2. For an ELAPSED list the
  // message gives the entry and the time it falls at; they agree here because the run starts at 0.
  EXPECT_EQ(FailureOf([&] { timing.StepsOf("above"); }),
            "model.inp, line 12: Dataset 6: schedule 'above': time entry 2 = 600.00000000000011 "
            "(ELAPSED: at 600.00000000000011) meets no time step exactly: it lies between step "
            "10 at 600 and step 11 at 660");
}

// The value 0.3 in the file is the double just below the sum of three tenths. The message writes
// 17 digits because a shorter form would show both as 0.3 and hide why they do not meet.
TEST(RunTiming, RefusesThreeTenthsForTheSumOfThreeTenths) {
  const TRunTiming timing(
      ReadSchedules({TenthsFromZero, "'L' 'TIME LIST' 'ABSOLUTE' 1. 2 0.1 0.3\n"}), 0.0);
  // Pins the time of step 3, so the refusal below can be laid to the list's own 0.3.
  EXPECT_EQ(timing.StepTimes()[3], 0.1 + 0.1 + 0.1);
  EXPECT_EQ(FailureOf([&] { timing.StepsOf("L"); }),
            "model.inp, line 11: Dataset 6: schedule 'L': time entry 2 = 0.29999999999999999 "
            "meets no time step exactly: it lies between step 2 at 0.20000000000000001 and step "
            "3 at 0.30000000000000004");
}

// A schedule refused when it is asked for, whatever StartTime.
struct TRefusedCase {
  std::string Name;
  std::vector<std::string> Records;
  std::string Schedule;
  std::string Message;
};

void PrintTo(const TRefusedCase& c, std::ostream* out) { *out << c.Name; }

// Cases in which the run itself can be built and one schedule fails; those in which the run cannot
// be built have a class of their own further down.
class RunTimingRefusedSchedules : public ::testing::TestWithParam<TRefusedCase> {};

// The third argument lowers the number of entries a schedule may have to 20, so the limit is
// reached with short input. The 16 times of TIME_STEPS stay below it. Building must succeed
// despite the faulty schedule; an exception there would fail the test before any comparison.
TEST_P(RunTimingRefusedSchedules, OnlyWhenAskedFor) {
  const TRunTiming timing(ReadSchedules(GetParam().Records), 1000.0, 20);
  // The other schedules still give their steps.
  EXPECT_EQ(timing.StepsOf("STEP_0"), (Steps{0}));
  // The whole message is compared, including the line and the entry numbers, which count from 1 in
  // the order of the file, not in sorted order.
  EXPECT_EQ(FailureOf([&] { timing.StepsOf(GetParam().Schedule); }), GetParam().Message);
}

// Repeats are refused even when the step would be dropped: 2*99 stands for two entries of 99, past
// step 15. Times are compared after scaling, so 30. and 3.D1 both become 60. Added to the start of
// 1000, 60.00000000000001 rounds to 1060, where doubles lie about 2.3e-13 apart, and so meets the
// same step as 60. In the overflowing cycle SCALT 10 makes the first time minus infinity and the
// increment plus infinity, whose sum is not a number. The limit of 20 counts entries before those
// past the run are dropped.
INSTANTIATE_TEST_SUITE_P(
    EachFault, RunTimingRefusedSchedules,
    ::testing::Values(
        TRefusedCase{"step list repeating a step",
                     {FifteenMinutes, "'S' 'STEP LIST' 4 5 2 5 99\n"},
                     "S",
                     "model.inp, line 11: Dataset 6: schedule 'S': time step 5 stands twice "
                     "(entries 1 and 3)"},
        TRefusedCase{"step list repeating a step past the last",
                     {FifteenMinutes, "'S' 'STEP LIST' 3 99 2*99\n"},
                     "S",
                     "model.inp, line 11: Dataset 6: schedule 'S': time step 99 stands twice "
                     "(entries 1 and 2)"},
        TRefusedCase{"step cycle standing still",
                     {FifteenMinutes, "'C' 'STEP CYCLE' 2 4 0 0\n"},
                     "C",
                     "model.inp, line 11: Dataset 6: schedule 'C': time step 4 stands twice "
                     "(entries 1 and 2)"},
        TRefusedCase{"time list repeating a time after scaling",
                     {FifteenMinutes, "'T' 'TIME LIST' 'ELAPSED' 2. 3 30. 15. 3.D1\n"},
                     "T",
                     "model.inp, line 11: Dataset 6: schedule 'T': the time 60 stands twice "
                     "(entries 1 and 3)"},
        TRefusedCase{"two elapsed times that the start rounds together",
                     {FifteenMinutes, "'T' 'TIME LIST' 'ELAPSED' 1. 2 60. 60.00000000000001\n"},
                     "T",
                     "model.inp, line 11: Dataset 6: schedule 'T': time entry 1 = 60 (ELAPSED: "
                     "at 1060) and time entry 2 = 60.000000000000007 (ELAPSED: at 1060) both "
                     "meet time step 1"},
        TRefusedCase{"time cycle with NTCYC 0",
                     {FifteenMinutes, "'C' 'TIME CYCLE' 'ELAPSED' 1. 5 0. 1e9 60. 0 1. 0. 1e9\n"},
                     "C",
                     "model.inp, line 11: Dataset 6: schedule 'C': NTCYC = 0 is not positive"},
        TRefusedCase{
            "time cycle with more entries than allowed",
            {FifteenMinutes, "'C' 'TIME CYCLE' 'ELAPSED' 1. 2147483647 0. 1e99 60. 9 1. 0. 1e9\n"},
            "C",
            "model.inp, line 11: Dataset 6: schedule 'C': more entries than the 20 a "
            "schedule may have"},
        TRefusedCase{"time cycle overflowing into a time that is not a number",
                     {FifteenMinutes,
                      "'C' 'TIME CYCLE' 'ELAPSED' 10. 9 -1e308 1e308 1e308 1 1. -1e308 1e308\n"},
                     "C",
                     "model.inp, line 11: Dataset 6: schedule 'C': time entry 2 is not a number: "
                     "the cycle's values overflow"},
        TRefusedCase{"step cycle with more entries than allowed",
                     {FifteenMinutes, "'C' 'STEP CYCLE' 2147483647 0 0 1\n"},
                     "C",
                     "model.inp, line 11: Dataset 6: schedule 'C': more entries than the 20 a "
                     "schedule may have"},
        TRefusedCase{"step list with more entries than allowed",
                     {FifteenMinutes,
                      "'S' 'STEP LIST' 21 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 "
                      "16 17 18 19 20 21\n"},
                     "S",
                     "model.inp, line 11: Dataset 6: schedule 'S': more entries than the 20 a "
                     "schedule may have"},
        TRefusedCase{"user schedule named like an automatic one",
                     {FifteenMinutes, "'STEPS_1&UP' 'STEP LIST' 1 4\n"},
                     "STEPS_1&UP",
                     "model.inp, line 11: Dataset 6: schedule 'STEPS_1&UP': the name of an "
                     "automatic schedule: whether a time-dependent file on it follows this "
                     "schedule or the automatic one is not known"}),
    [](const ::testing::TestParamInfo<TRefusedCase>& info) { return SentenceName(info.param.Name); });

// A time control that gives no time steps at all.
struct TNoStepsCase {
  std::string Name;
  std::function<void(TInputSketch&)> Change;
  // The message is expected from building the run's timing, before any schedule is asked for.
  std::string Message;
};

void PrintTo(const TNoStepsCase& c, std::ostream* out) { *out << c.Name; }

class RunTimingRefused : public ::testing::TestWithParam<TNoStepsCase> {};

// The control is read outside FailureOf, so reading must succeed for each case, even the one with
// a negative NSLIST. The fault is carried in the control and raised only when the timing is built
// from it.
TEST_P(RunTimingRefused, WithTheMessage) {
  TInputSketch sketch;
  GetParam().Change(sketch);
  const reader::TRunControl control = ReadSketch(sketch);
  EXPECT_EQ(FailureOf([&] { TRunTiming(control, 0.0, 20); }), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    EachFault, RunTimingRefused,
    ::testing::Values(
        TNoStepsCase{"failure of Dataset 6",
                     [](TInputSketch& s) { s.Dataset6 = Schedules({"'S' 'STEP LIST' -1\n"}); },
                     "model.inp, line 10: Dataset 6: schedule 'S': NSLIST = -1 is negative"},
        TNoStepsCase{
            "no TIME_STEPS",
            [](TInputSketch& s) { s.Dataset6 = Schedules({"'time_steps' 'STEP LIST' 0\n"}); },
            "model.inp, line 9: Dataset 6: no schedule is named TIME_STEPS, which "
            "defines the run's time steps"},
        TNoStepsCase{"TIME_STEPS of steps",
                     [](TInputSketch& s) {
                       // A schedule of steps can only pick from steps that already exist, so it
                       // cannot say at which times they fall.
                       s.Dataset6 = Schedules({"'TIME_STEPS' 'STEP CYCLE' 5 0 5 1\n"});
                     },
                     "model.inp, line 10: Dataset 6: schedule 'TIME_STEPS': the run's time steps "
                     "need a 'TIME LIST' or a 'TIME CYCLE'"},
        TNoStepsCase{"elapsed TIME_STEPS not starting at 0",
                     [](TInputSketch& s) {
                       // The start is judged by the smallest time, 60 after sorting, but the
                       // message gives its place in the file, entry 2.
                       s.Dataset6 =
                           Schedules({"'TIME_STEPS' 'TIME LIST' 'ELAPSED' 1. 2 120. 60.\n"});
                     },
                     "model.inp, line 10: Dataset 6: schedule 'TIME_STEPS': an ELAPSED TIME_STEPS "
                     "starts at 0, not at 60 (entry 2)"},
        TNoStepsCase{"TIME_STEPS without times",
                     [](TInputSketch& s) {
                       // A list of no entries can be read, but it leaves the run without even step
                       // 0.
                       s.Dataset6 = Schedules({"'TIME_STEPS' 'TIME LIST' 'ABSOLUTE' 1. 0\n"});
                     },
                     "model.inp, line 10: Dataset 6: schedule 'TIME_STEPS': no times, so the run "
                     "has no time steps"},
        TNoStepsCase{"TIME_STEPS overflowing",
                     [](TInputSketch& s) {
                       // The scaled value 1e300 * 1e300 exceeds the range of a double and becomes
                       // infinity. Entry 1 stays 0 and is accepted, so entry 2 is named.
                       s.Dataset6 =
                           Schedules({"'TIME_STEPS' 'TIME LIST' 'ABSOLUTE' 1e300 2 0. 1e300\n"});
                     },
                     "model.inp, line 10: Dataset 6: schedule 'TIME_STEPS': time entry 2 = inf "
                     "is not a time"},
        TNoStepsCase{"TIME_STEPS repeating a time",
                     [](TInputSketch& s) {
                       // Two equal times would make a step of no length, so the repeat is refused
                       // and not merged.
                       s.Dataset6 =
                           Schedules({"'TIME_STEPS' 'TIME LIST' 'ELAPSED' 1. 3 0. 6. 6.\n"});
                     },
                     "model.inp, line 10: Dataset 6: schedule 'TIME_STEPS': the time 6 stands "
                     "twice (entries 2 and 3)"},
        TNoStepsCase{"TIME_STEPS with more times than allowed",
                     [](TInputSketch& s) {
                       // The large NTMAX is not the fault by itself: the same value is accepted
                       // above, where TIMEL ends the cycle after two steps. Here 1e99 is out of
                       // reach at 60 per step, and the 20 entries are used up first.
                       s.Dataset6 =
                           Schedules({"'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1. 2147483647 "
                                      "0. 1e99 60. 9 1. 0. 1e9\n"});
                     },
                     "model.inp, line 10: Dataset 6: schedule 'TIME_STEPS': more entries than the "
                     "20 a schedule may have"},
        TNoStepsCase{"2.0 layout with ITCYC 0",
                     [](TInputSketch& s) {
                       s.Dataset2A = Layout20;
                       s.Dataset6 = "1 10. 1.e99 0 2. 1.e99 1 1\n";
                     },
                     "model.inp, line 9: Dataset 6: ITCYC = 0 is not positive"},
        TNoStepsCase{"2.0 layout with more steps than allowed",
                     [](TInputSketch& s) {
                       s.Dataset2A = Layout20;
                       // TMAX 1.e99 does not end the run in time, so the limit does. It is worded
                       // for the run and names ITMAX, since no schedule is involved.
                       s.Dataset6 = "2147483647 10. 1.e99 1 1. 1.e99 1 1\n";
                     },
                     "model.inp, line 9: Dataset 6: ITMAX = 2147483647 gives more time steps than "
                     "the 20 a run may have"}),
    [](const ::testing::TestParamInfo<TNoStepsCase>& info) { return SentenceName(info.param.Name); });

// Both user schedules stand beside a valid TIME_STEPS, and the faulty one must harm neither the
// building of the run nor its neighbour.
TEST(RunTiming, ComputesNoUserScheduleButTimeStepsWhenBuilt) {
  // A schedule in error fails only when it is asked for.
  const TRunTiming timing(ReadSchedules({FifteenMinutes, "'bad' 'STEP CYCLE' 2147483647 0 0 0\n",
                                         "'good' 'STEP LIST' 1 15\n"}),
                          0.0);
  EXPECT_EQ(timing.LastStep(), 15);
  EXPECT_EQ(timing.StepsOf("good"), (Steps{15}));
  // Without a third argument the limit is 10000000. This cycle also stands still at step 0 and so
  // repeats it, but the number of entries is the fault reported.
  EXPECT_EQ(FailureOf([&] { timing.StepsOf("bad"); }),
            "model.inp, line 11: Dataset 6: schedule 'bad': more entries than the 10000000 a "
            "schedule may have");
}

TEST(RunTiming, RebuildsTheRealRunWithAChangingSeaLevel) {
  const auto runs = RealRunsDir();
  // The real runs may be absent from a checkout, so the test is skipped and not failed. The skip
  // also returns from the test, so no path is built from an empty directory.
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  const TRunTiming timing(
      reader::ReadRunControl((runs / "changing-sea-level" / "bcs-step-list.inp").string()), 0.0);
  // Sixteen times are steps 0 to 15, the last at 900 s.
  EXPECT_EQ(timing.StepTimes(), Spaced(0.0, 60.0, 16));
  EXPECT_EQ(timing.StepsOf("bcs_steps"), (Steps{3, 10}));
}

TEST(RunTiming, RebuildsTheRealRunWithSteadyFlow) {
  const auto runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  const TRunTiming timing(reader::ReadRunControl((runs / "steady-flow" / "test.inp").string()),
                          0.0);
  // Seven times, 0 to 600, so the last step is 6 and the entries of S below lie well inside the
  // run.
  EXPECT_EQ(timing.StepTimes(), Spaced(0.0, 100.0, 7));
  EXPECT_EQ(timing.StepsOf("S"), (Steps{0, 2, 4}));
}

}  // namespace
}  // namespace zelvane::testing
