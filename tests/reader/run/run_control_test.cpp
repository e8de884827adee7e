// What an input file says about its run in time, read from Datasets 1 to 6.
#include "run/run_control.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "reader_input_sketch.h"
#include "test_files.h"
#include "test_names.h"
#include "text/input_error.h"

namespace zelvane::testing {
namespace {

using zelvane::testing::SentenceName;

using reader::TRunControl;
using reader::TScheduleDefinition;
using reader::TScheduleType;

// Line numbers below are those of the example file (TInputSketch): Dataset 4 on line 7, the
// NSCH record of Dataset 6 on line 9 and its schedules from line 10.
const std::string FifteenMinutes =
    "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1. 15 0. 1.e+99 60. 9999 1. 1.e-20 1.e+99\n";

// The sketch is written as model.inp, the name that the expected places and messages begin with.
// An EInputError passes through to the caller. The sketch's text must not insert other files,
// since none is written beside it.
TRunControl ReadSketch(const TInputSketch& sketch) {
  TTempDir dir;
  return reader::ReadRunControl(dir.Write("model.inp", sketch.Text()));
}

// NSCH and the schedule records, then the "-" record.
std::string Schedules(const std::vector<std::string>& records) {
  // NSCH is the number of list entries, not of lines, as one schedule may go on over several
  // lines. It matches the records by construction, so a case that needs a wrong NSCH or no "-"
  // record writes Dataset 6 by hand.
  std::string text = std::to_string(records.size()) + " 1 1\n";
  for (const std::string& record : records) text += record;
  return text + "-\n";
}

TEST(RunControl, ReadsTheExampleFileWithItsTimeStepsSchedule) {
  const TRunControl control = ReadSketch(TInputSketch{});
  EXPECT_EQ(control.ModelName, "HALVO");
  EXPECT_EQ(control.Layout, reader::TLayout::Version22);
  EXPECT_EQ(control.Counts.NN, 6);
  EXPECT_EQ(control.Counts.NE, 2);
  EXPECT_EQ(control.Counts.NPBC, 2);
  EXPECT_EQ(control.Counts.NUBC, 1);
  EXPECT_EQ(control.Counts.NSOP, 0);
  EXPECT_EQ(control.Counts.NSOU, 0);
  EXPECT_EQ(control.Counts.NOBS, 0);
  EXPECT_FALSE(control.SteadyFlow);
  EXPECT_FALSE(control.SteadyTransport);
  EXPECT_EQ(control.Start, reader::TRunStart::Cold);
  // An empty failure text means that Dataset 6 was read without error. Faults in it are kept here
  // instead of thrown, so the schedules should be looked at only after this check.
  EXPECT_EQ(control.TimeControlFailure, "");
  EXPECT_EQ(control.TimeControlWhere, "model.inp, line 9");
  // The size is asserted, not merely expected, because the next line takes an element that would
  // not exist in an empty list.
  ASSERT_EQ(control.Schedules.size(), 1u);
  const TScheduleDefinition& steps = control.Schedules[0];
  EXPECT_EQ(steps.Name, "TIME_STEPS");
  EXPECT_EQ(steps.Where, "model.inp, line 10");
  EXPECT_EQ(steps.Type, TScheduleType::TimeCycle);
  EXPECT_TRUE(steps.Elapsed);
  EXPECT_EQ(steps.SCALT, 1.0);
  EXPECT_EQ(steps.NTMAX, 100);
  EXPECT_EQ(steps.TIMEI, 0.0);
  EXPECT_EQ(steps.TIMEL, 1.e+99);
  EXPECT_EQ(steps.TIMEC, 60.0);
  EXPECT_EQ(steps.NTCYC, 9999);
  EXPECT_EQ(steps.TCMULT, 1.0);
  EXPECT_EQ(steps.TCMIN, 1.e-20);
  EXPECT_EQ(steps.TCMAX, 1.e+99);
}

TEST(RunControl, TypesEveryKindOfScheduleWithItsPlace) {
  TInputSketch sketch;
  sketch.Dataset6 =
      Schedules({FifteenMinutes,
                 // Lists go on over following lines, CREFT and SCALT included.
                 "'steps' 'STEP LIST EXTRA' 4 10 3\n 7, 0\n", "'cycle' 'STEP CYCLE' 4 2 999 -3\n",
                 "'times' 'TIME LIST'\n'ABSOLUTE' 2.5D1\n 3\n1.5 -2 4.\n",
                 "'grow' \"TIME CYCLE\" \"ABSOLUTE NOW\" 2 7 .5 9. 1e1 3 1.5 0.25 8\n"});
  const TRunControl control = ReadSketch(sketch);
  ASSERT_EQ(control.TimeControlFailure, "");
  ASSERT_EQ(control.Schedules.size(), 5u);

  // "STEP LIST EXTRA" is still a step list, as the words after the first two are not judged. The
  // count of 4 is met by 10 and 3 on the first line and 7 and 0 on the next. The steps stay in the
  // order given, neither sorted nor checked for sense.
  const TScheduleDefinition& list = control.Schedules[1];
  EXPECT_EQ(list.Name, "steps");
  EXPECT_EQ(list.Where, "model.inp, line 11");
  EXPECT_EQ(list.Type, TScheduleType::StepList);
  EXPECT_EQ(list.Steps, (std::vector<int32_t>{10, 3, 7, 0}));

  const TScheduleDefinition& cycle = control.Schedules[2];
  EXPECT_EQ(cycle.Where, "model.inp, line 13");
  EXPECT_EQ(cycle.Type, TScheduleType::StepCycle);
  EXPECT_EQ(cycle.NSMAX, 4);
  EXPECT_EQ(cycle.ISTEPI, 2);
  EXPECT_EQ(cycle.ISTEPL, 999);
  // A negative cycle length is handed on as it stands. Reading gives the values their types but
  // does not judge whether the cycle can run.
  EXPECT_EQ(cycle.ISTEPC, -3);

  const TScheduleDefinition& times = control.Schedules[3];
  EXPECT_EQ(times.Where, "model.inp, line 14");
  EXPECT_EQ(times.Type, TScheduleType::TimeList);
  EXPECT_FALSE(times.Elapsed);
  // SCALT is kept beside the times and not applied to them: with 25 as the factor, the 1.5 in the
  // file is still 1.5 in Times. Whoever uses the schedule has to do the scaling.
  EXPECT_EQ(times.SCALT, 25.0);
  EXPECT_EQ(times.Times, (std::vector<double>{1.5, -2.0, 4.0}));

  // Double quotes serve as well as single ones, and in "ABSOLUTE NOW" the first word decides. The
  // values differ from one another, so a field filled from its neighbour's place would be noticed.
  const TScheduleDefinition& grow = control.Schedules[4];
  EXPECT_EQ(grow.Where, "model.inp, line 18");
  EXPECT_EQ(grow.Type, TScheduleType::TimeCycle);
  EXPECT_FALSE(grow.Elapsed);
  EXPECT_EQ(grow.SCALT, 2.0);
  EXPECT_EQ(grow.NTMAX, 7);
  EXPECT_EQ(grow.TIMEI, 0.5);
  EXPECT_EQ(grow.TIMEL, 9.0);
  EXPECT_EQ(grow.TIMEC, 10.0);
  EXPECT_EQ(grow.NTCYC, 3);
  EXPECT_EQ(grow.TCMULT, 1.5);
  EXPECT_EQ(grow.TCMIN, 0.25);
  EXPECT_EQ(grow.TCMAX, 8.0);
}

TEST(RunControl, NamesTheInsertedFileWhereAScheduleStands) {
  TTempDir dir;
  // ReadRunControl gets only the path of the input file, and the @INSERT line gives a bare name.
  // The working directory is therefore set to the folder that holds both files.
  TWorkingDirectory cwd(dir.Path());
  dir.Write("schedules.inp", "# inserted\n" + FifteenMinutes + "'obs' 'STEP LIST' 1 5\n");
  TInputSketch sketch;
  // NSCH = 3 counts the one schedule written here and the two inserted ones. The "-" record comes
  // after the insert, so the reader has to return to this file to find it.
  sketch.Dataset6 = "3 1 1\n'first' 'STEP CYCLE' 1 0 0 1\n@INSERT 52 'schedules.inp'\n-\n";
  const TRunControl control = reader::ReadRunControl(dir.Write("model.inp", sketch.Text()));
  ASSERT_EQ(control.TimeControlFailure, "");
  ASSERT_EQ(control.Schedules.size(), 3u);
  EXPECT_EQ(control.Schedules[0].Where, "model.inp, line 10");
  EXPECT_EQ(control.Schedules[1].Where, "schedules.inp, line 2");
  EXPECT_EQ(control.Schedules[2].Where, "schedules.inp, line 3");
}

TEST(RunControl, SkipsTheSchedulesOfSteadyTransportUnjudged) {
  TInputSketch sketch;
  sketch.Dataset4 = "'SATURATED' 'STEADY FLOW' 'STEADY TRANSPORT' 'WARM'\n";
  // Each part of this would fail under transient transport: a record after NSCH = 0 and a type
  // that does not exist. That the failure text stays empty shows that the dataset is not examined.
  sketch.Dataset6 = "0 1 1\n'bad' 'NO SUCH TYPE'\n'-'\n";
  const TRunControl control = ReadSketch(sketch);
  EXPECT_TRUE(control.SteadyFlow);
  EXPECT_TRUE(control.SteadyTransport);
  EXPECT_EQ(control.Start, reader::TRunStart::Warm);
  EXPECT_EQ(control.TimeControlFailure, "");
  EXPECT_TRUE(control.Schedules.empty());
}

TEST(RunControl, ReadsTheSingleRecordOfThe20Layout) {
  TInputSketch sketch;
  // The simulation name carries no version here, and the file is then taken to have the 2.0
  // layout. In that layout Dataset 6 is a single record of eight values without schedules, so they
  // arrive in Control20 and the schedule list stays empty.
  sketch.Dataset2A = "'SIM SOLUTE TRANSPORT'\n";
  sketch.Dataset6 = "50 10. 1.D3 5 1.5 1.e2 2 3\n";
  const TRunControl control = ReadSketch(sketch);
  EXPECT_EQ(control.ModelName, "SIM");
  EXPECT_EQ(control.Layout, reader::TLayout::Version20);
  ASSERT_EQ(control.TimeControlFailure, "");
  EXPECT_TRUE(control.Schedules.empty());
  const reader::TTimeControl20& record = control.Control20;
  EXPECT_EQ(record.ITMAX, 50);
  EXPECT_EQ(record.DELT, 10.0);
  EXPECT_EQ(record.TMAX, 1000.0);
  EXPECT_EQ(record.ITCYC, 5);
  EXPECT_EQ(record.DTMULT, 1.5);
  EXPECT_EQ(record.DTMAX, 100.0);
  EXPECT_EQ(record.NPCYC, 2);
  EXPECT_EQ(record.NUCYC, 3);
  EXPECT_EQ(record.Where, "model.inp, line 9");
}

// Dataset 4 in each allowed form.
struct TModesCase {
  const char* Name;
  const char* Dataset4;
  bool SteadyFlow;
  bool SteadyTransport;
  reader::TRunStart Start;
};

void PrintTo(const TModesCase& c, std::ostream* out) { *out << c.Name; }

class RunControlModes : public ::testing::TestWithParam<TModesCase> {};

TEST_P(RunControlModes, AreReadFromTheFirstWordOfEachValue) {
  TInputSketch sketch;
  sketch.Dataset4 = GetParam().Dataset4;
  // Steady transport reads no schedules: give none.
  if (GetParam().SteadyTransport) sketch.Dataset6 = "0\n-\n";
  const TRunControl control = ReadSketch(sketch);
  EXPECT_EQ(control.SteadyFlow, GetParam().SteadyFlow);
  EXPECT_EQ(control.SteadyTransport, GetParam().SteadyTransport);
  EXPECT_EQ(control.Start, GetParam().Start);
}

// The first form has a further value after the start, which is ignored. The second does without
// quotes, where each word is a value of its own. 'WARM START' in the third shows that the words
// after the first do not matter.
INSTANTIATE_TEST_SUITE_P(
    EachForm, RunControlModes,
    ::testing::Values(TModesCase{"transient flow and transport from cold",
                                 "'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT' 'COLD' 9999\n",
                                 false, false, reader::TRunStart::Cold},
                      TModesCase{"steady flow with transient transport, single words",
                                 "SATURATED STEADY TRANSIENT COLD\n", true, false,
                                 reader::TRunStart::Cold},
                      TModesCase{"steady flow and transport warm",
                                 "'UNSATURATED' 'STEADY FLOW' 'STEADY TRANSPORT' 'WARM START'\n",
                                 true, true, reader::TRunStart::Warm}),
    [](const ::testing::TestParamInfo<TModesCase>& info) { return SentenceName(info.param.Name); });

// Something wrong before Dataset 6: thrown, with its code.
struct TThrownCase {
  // Code and Message are both compared, because callers can see either: Code tells the kind of
  // fault and Message the place and the offending text.
  const char* Name;
  std::function<void(TInputSketch&)> Change;
  int32_t Code;
  const char* Message;
};

void PrintTo(const TThrownCase& c, std::ostream* out) { *out << c.Name; }

// Dataset 4 is judged from left to right and the first fault is the one reported. In the case with
// 'NO FLOW', 'steady transport' and 'HOT' all three values are wrong, yet the transport mode is
// named.
const TThrownCase ThrownCases[] = {
    {"flow mode neither steady nor transient",
     [](TInputSketch& s) {
       // The first word is compared as a whole, not by its beginning, so STEADILY does not pass
       // for STEADY.
       s.Dataset4 = "'SATURATED' 'STEADILY FLOW' 'TRANSIENT TRANSPORT' 'COLD'\n";
     },
     reader::codes::BadKeyword,
     "model.inp, line 7: Dataset 4: the flow mode 'STEADILY FLOW' is neither STEADY nor "
     "TRANSIENT"},
    {"flow mode is a null value",
     [](TInputSketch& s) { s.Dataset4 = "'SATURATED',,'TRANSIENT TRANSPORT' 'COLD'\n"; },
     reader::codes::BadValue, "model.inp, line 7: Dataset 4: the flow mode is a null value"},
    {"start neither cold nor warm",
     [](TInputSketch& s) {
       // Keywords are taken in capitals only; 'cold' is refused although COLD is a valid start.
       s.Dataset4 = "'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT' 'cold'\n";
     },
     reader::codes::BadKeyword,
     "model.inp, line 7: Dataset 4: the start 'cold' is neither COLD nor WARM"},
    {"start missing",
     [](TInputSketch& s) { s.Dataset4 = "'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT'\n"; },
     reader::codes::BadValue, "model.inp, line 7: Dataset 4: the start is missing"},
    {"steady transport with transient flow",
     [](TInputSketch& s) {
       // Each value is valid by itself. It is the pair that is refused, so this check can come
       // only after both modes have been recognized.
       s.Dataset4 = "'SATURATED' 'TRANSIENT FLOW' 'STEADY TRANSPORT' 'COLD'\n";
     },
     reader::codes::BadKeyword,
     "model.inp, line 7: Dataset 4: steady transport needs steady flow, but the flow mode is "
     "'TRANSIENT FLOW'"},
    {"transport mode as the library says it",
     [](TInputSketch& s) { s.Dataset4 = "'SATURATED' 'NO FLOW' 'steady transport' 'HOT'\n"; },
     reader::codes::BadKeyword,
     "model.inp, line 7: Dataset 4: the transport mode 'steady transport' is neither STEADY "
     "nor TRANSIENT"},
    {"file ends in Dataset 5", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset4); },
     reader::codes::EndOfFile,
     "model.inp, line 7: Dataset 5: the file ends before the dataset is complete"},
};

class RunControlThrown : public ::testing::TestWithParam<TThrownCase> {};

TEST_P(RunControlThrown, WithCodeAndMessage) {
  TInputSketch sketch;
  GetParam().Change(sketch);
  try {
    ReadSketch(sketch);
    // FAIL records the failure and returns from the test; it does not throw, so the handler below
    // sees only what ReadSketch threw.
    FAIL() << "no error";
  } catch (const reader::EInputError& error) {
    EXPECT_EQ(error.Code(), GetParam().Code);
    EXPECT_STREQ(error.what(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(BeforeDataset6, RunControlThrown, ::testing::ValuesIn(ThrownCases),
                         [](const ::testing::TestParamInfo<TThrownCase>& info) {
                           return SentenceName(info.param.Name);
                         });

// Datasets 1 to 5 broken as the library's walk sees them: the same code and message.
const std::function<void(TInputSketch&)> LibraryFaults[] = {
    [](TInputSketch& s) { s.Dataset2A = "'HALVO VERSION 3.0 SOLUTE TRANSPORT'\n"; },
    [](TInputSketch& s) { s.Dataset2B = "'2D STRANGE MESH' 3 2\n"; },
    [](TInputSketch& s) { s.Dataset3 = "#\n7 2 2 1 0 0 0\n"; },
    [](TInputSketch& s) { s.Dataset3 = "#\n6 2. 2 1 0 0 0\n"; },
    [](TInputSketch& s) { s.Dataset4 = "\n"; },
    [](TInputSketch& s) { s.Dataset4 = "'SATURATED' 'TRANSIENT FLOW' 'SALTY' 'COLD'\n"; },
    [](TInputSketch& s) { s.Titles = "only one title\n"; },
};

TEST(RunControl, FailsBeforeDataset6AsTheLibraryWalkDoes) {
  for (const auto& fault : LibraryFaults) {
    TTempDir dir;
    // Both readers are given the bare name "model.inp", so the working directory must be the
    // folder that holds the file. With the same path for both, their messages can be compared word
    // for word.
    TWorkingDirectory cwd(dir.Path());
    TInputSketch sketch;
    fault(sketch);
    dir.Write("model.inp", sketch.Text());
    const TReadOutcome library = ReadInput("model.inp");
    // This makes sure that the fault is one for the library too. Otherwise there would be no code
    // and message to compare with. ASSERT ends the whole test, so the faults after this one are
    // then not tried.
    ASSERT_NE(library.Code, 0) << sketch.Text();
    try {
      reader::ReadRunControl("model.inp");
      // ADD_FAILURE notes the failure and goes on, so that the remaining faults are still
      // compared.
      ADD_FAILURE() << "no error for: " << library.Message;
    } catch (const reader::EInputError& error) {
      EXPECT_EQ(error.Code(), library.Code);
      EXPECT_EQ(error.what(), library.Message);
    }
  }
}

TEST(RunControl, HandsBackANegativeCountWithoutJudgingTheMesh) {
  TInputSketch sketch;
  // A count of 7 in the same place is refused in LibraryFaults because the mesh has 6 nodes, but
  // -6 is returned as it is. The caller has to check the sign, as ReadRestartFile does for its
  // counts. The schedules after it are still read.
  sketch.Dataset3 = "#\n-6 2 2 1 0 0 0\n";
  const TRunControl control = ReadSketch(sketch);
  EXPECT_EQ(control.Counts.NN, -6);
  EXPECT_EQ(control.TimeControlFailure, "");
  EXPECT_EQ(control.Schedules.size(), 1u);
}

// Something wrong inside Dataset 6: kept, not thrown.
struct TKeptCase {
  // Failure is the expected TimeControlFailure, and there is no code to go with it, as the text is
  // all that is kept of the error.
  const char* Name;
  std::function<void(TInputSketch&)> Change;
  const char* Failure;
};

void PrintTo(const TKeptCase& c, std::ostream* out) { *out << c.Name; }

const TKeptCase KeptCases[] = {
    {"name longer than ten characters",
     [](TInputSketch& s) {
       s.Dataset6 = Schedules({FifteenMinutes, "'bcs_steps_2' 'STEP LIST' 0\n"});
     },
     "model.inp, line 11: Dataset 6: the name 'bcs_steps_2' of schedule 2 is longer than 10 "
     "characters"},
    {"name given twice",
     [](TInputSketch& s) {
       s.Dataset6 = Schedules({"'S' 'STEP LIST' 0\n", FifteenMinutes, "S 'STEP CYCLE' 1 1 1 1\n"});
     },
     "model.inp, line 12: Dataset 6: schedule 'S' is defined twice, first at model.inp, line 10"},
    {"unknown type", [](TInputSketch& s) { s.Dataset6 = Schedules({"'S' 'STEP LOOP' 3 1 2 3\n"}); },
     "model.inp, line 10: Dataset 6: schedule 'S': the type 'STEP LOOP' is none of STEP LIST, "
     "STEP CYCLE, TIME LIST and TIME CYCLE"},
    {"type in lower case",
     [](TInputSketch& s) { s.Dataset6 = Schedules({"'S' 'time list' 'ELAPSED' 1. 1 0.\n"}); },
     "model.inp, line 10: Dataset 6: schedule 'S': the type 'time list' is none of STEP LIST, "
     "STEP CYCLE, TIME LIST and TIME CYCLE"},
    {"type missing",
     [](TInputSketch& s) {
       // The record has a name and nothing else. The type is reported as missing and not sought on
       // the next line, unlike the values after a list type, which may stand there.
       s.Dataset6 = Schedules({FifteenMinutes, "'S'\n"});
     },
     "model.inp, line 11: Dataset 6: the type of schedule 2 of NSCH = 2 is missing"},
    {"CREFT neither elapsed nor absolute",
     [](TInputSketch& s) {
       s.Dataset6 =
           Schedules({"'TIME_STEPS' 'TIME CYCLE' 'RELATIVE' 1 9 0 1e99 60. 9 1. 0. 1e9\n"});
     },
     "model.inp, line 10: Dataset 6: schedule 'TIME_STEPS': CREFT 'RELATIVE' is neither "
     "ELAPSED nor ABSOLUTE"},
    {"CREFT of a list on its next line",
     [](TInputSketch& s) { s.Dataset6 = Schedules({"'T' 'TIME LIST'\n ELAPSE 1. 1 0.\n"}); },
     "model.inp, line 11: Dataset 6: schedule 'T': CREFT 'ELAPSE' is neither ELAPSED nor "
     "ABSOLUTE"},
    {"real where an integer stands",
     [](TInputSketch& s) { s.Dataset6 = Schedules({"'C' 'STEP CYCLE' 4. 0 9 1\n"}); },
     "model.inp, line 10: Dataset 6: schedule 'C': NSMAX = '4.' is not an integer"},
    {"text where a time stands",
     [](TInputSketch& s) {
       s.Dataset6 = Schedules({"'T' 'TIME LIST' 'ELAPSED' 1. 3 0.\n60. 'x'\n"});
     },
     "model.inp, line 11: Dataset 6: schedule 'T': time 3 of NTLIST = 3 = 'x' is not a number"},
    {"null value in a step list",
     [](TInputSketch& s) { s.Dataset6 = Schedules({"'S' 'STEP LIST' 3 1,,3\n"}); },
     "model.inp, line 10: Dataset 6: schedule 'S': time step 2 of NSLIST = 3 is a null value"},
    {"cycle value missing",
     [](TInputSketch& s) {
       // After 'ELAPSED' come SCALT, NTMAX, TIMEI, TIMEL, TIMEC, NTCYC, TCMULT and TCMIN, and the
       // record ends there. A cycle has to fit on its own record, so TCMAX is missing, and the "-"
       // on the next line is not taken for it.
       s.Dataset6 =
           Schedules({"'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1. 15 0. 1.e+99 60. 9 1. 0.\n"});
     },
     "model.inp, line 10: Dataset 6: schedule 'TIME_STEPS': TCMAX is missing"},
    {"negative list count",
     [](TInputSketch& s) { s.Dataset6 = Schedules({"'S' 'STEP LIST' -1\n"}); },
     "model.inp, line 10: Dataset 6: schedule 'S': NSLIST = -1 is negative"},
    {"list count above what a schedule may have",
     [](TInputSketch& s) {
       // The repeat count supplies as many values as NTLIST asks for, so the list is not too
       // short. The limit of 10000000 entries is what refuses it, and it keeps a few characters in
       // a file from asking for billions of stored times.
       s.Dataset6 = Schedules({"'T' 'TIME LIST' 'ELAPSED' 1. 2000000000 2000000000*0.\n"});
     },
     "model.inp, line 10: Dataset 6: schedule 'T': NTLIST = 2000000000 is more than the "
     "10000000 entries a schedule may have"},
    {"slash ends a list early",
     [](TInputSketch& s) { s.Dataset6 = Schedules({"'S' 'STEP LIST' 3 1 /\n2 3\n"}); },
     "model.inp, line 10: Dataset 6: schedule 'S': a '/' ends the list before time step 2 of "
     "NSLIST = 3"},
    {"file ends inside a list",
     [](TInputSketch& s) {
       s.Dataset6 = "1\n'S' 'STEP LIST' 4 1 2\n3\n";
       s.EndAfter(&TInputSketch::Dataset6);
     },
     "model.inp, line 11: Dataset 6: schedule 'S': the file ends inside the list, before time "
     "step 4 of NSLIST = 4"},
    {"dash before NSCH schedules",
     [](TInputSketch& s) { s.Dataset6 = "2\n" + FifteenMinutes + "-\n"; },
     "model.inp, line 11: Dataset 6 has 1 schedule before its '-' record; NSCH = 2"},
    {"no dash after the schedules",
     [](TInputSketch& s) { s.Dataset6 = "1\n" + FifteenMinutes + "1\n"; },
     "model.inp, line 11: Dataset 6: '1' stands where the '-' record after NSCH = 1 schedules "
     "should stand"},
    {"negative NSCH", [](TInputSketch& s) { s.Dataset6 = "-1\n-\n"; },
     "model.inp, line 9: Dataset 6: NSCH = -1 is negative"},
    {"value of the 2.0 layout's record",
     [](TInputSketch& s) {
       // The layout is chosen by the version in Dataset 2A, written out here as 2.0. The name
       // stays HALVO, which the test expects of each of these cases. In the single record ITCYC is
       // the fourth value, and '5.' has a point where an integer is needed.
       s.Dataset2A = "'HALVO VERSION 2.0 SOLUTE TRANSPORT'\n";
       s.Dataset6 = "50 10. 1000. 5. 1.5 100. 1 1\n";
     },
     "model.inp, line 9: Dataset 6: ITCYC = '5.' is not an integer"},
};

class RunControlKept : public ::testing::TestWithParam<TKeptCase> {};

TEST_P(RunControlKept, AsTheTimeControlFailure) {
  TInputSketch sketch;
  GetParam().Change(sketch);
  // ReadSketch must return here. If a fault of Dataset 6 were thrown, the exception would fail the
  // test before the failure text could be compared.
  const TRunControl control = ReadSketch(sketch);
  EXPECT_EQ(control.TimeControlFailure, GetParam().Failure);
  // What comes before Dataset 6 is still read.
  EXPECT_EQ(control.ModelName, "HALVO");
  EXPECT_EQ(control.Counts.NN, 6);
}

INSTANTIATE_TEST_SUITE_P(InsideDataset6, RunControlKept, ::testing::ValuesIn(KeptCases),
                         [](const ::testing::TestParamInfo<TKeptCase>& info) {
                           return SentenceName(info.param.Name);
                         });

TEST(RunControl, LeavesTheRecordOf20LayoutSteadyTransportUnjudged) {
  TInputSketch sketch;
  sketch.Dataset2A = "'HALVO VERSION 2.0 SOLUTE TRANSPORT'\n";
  sketch.Dataset4 = "'SATURATED' 'STEADY FLOW' 'STEADY TRANSPORT' 'COLD'\n";
  // Read as the 2.0 layout's record, 'unused' would be refused as a value for ITMAX. With steady
  // transport the record is not looked at, just as the schedules are not in the later layout.
  sketch.Dataset6 = "'unused' here\n";
  const TRunControl control = ReadSketch(sketch);
  EXPECT_TRUE(control.SteadyTransport);
  EXPECT_EQ(control.TimeControlFailure, "");
}

TEST(RunControl, ReadsTheRealRunWithAChangingSeaLevel) {
  const auto runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  const TRunControl control =
      reader::ReadRunControl((runs / "changing-sea-level" / "bcs-step-list.inp").string());
  EXPECT_EQ(control.ModelName, "HALVO");
  EXPECT_EQ(control.Counts.NN, 45);
  EXPECT_EQ(control.Counts.NSOP, 5);
  EXPECT_FALSE(control.SteadyFlow);
  EXPECT_FALSE(control.SteadyTransport);
  ASSERT_EQ(control.TimeControlFailure, "");
  ASSERT_EQ(control.Schedules.size(), 2u);
  EXPECT_EQ(control.Schedules[0].Name, "TIME_STEPS");
  EXPECT_EQ(control.Schedules[0].NTMAX, 15);
  EXPECT_EQ(control.Schedules[1].Name, "bcs_steps");
  // The path given includes the folders of the run, but the place names the file alone, so the
  // expected text does not depend on where the runs are kept.
  EXPECT_EQ(control.Schedules[1].Where, "bcs-step-list.inp, line 17");
  EXPECT_EQ(control.Schedules[1].Steps, (std::vector<int32_t>{3, 10}));
}

TEST(RunControl, ReadsTheRealRunWithSteadyFlow) {
  const auto runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  const TRunControl control = reader::ReadRunControl((runs / "steady-flow" / "test.inp").string());
  EXPECT_TRUE(control.SteadyFlow);
  EXPECT_FALSE(control.SteadyTransport);
  EXPECT_EQ(control.Start, reader::TRunStart::Cold);
  ASSERT_EQ(control.TimeControlFailure, "");
  ASSERT_EQ(control.Schedules.size(), 2u);
  EXPECT_EQ(control.Schedules[1].Name, "S");
  // The list includes step 0, which is kept like any other entry.
  EXPECT_EQ(control.Schedules[1].Steps, (std::vector<int32_t>{0, 2, 4}));
}

}  // namespace
}  // namespace zelvane::testing
