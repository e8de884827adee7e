#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "check_errors.h"
#include "check_run.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::FakeReader;
using testing::FakeReaderRecord;
using testing::ResetFakeReader;
using testing::TFakeReaderSetup;

using testing::ExampleNodeFile2D;
using testing::ExampleNodeFile3D;
using testing::Head2D;
using testing::Line2D;

// Compares exactly, and only these four fields. The time step and the absolute difference are left
// out, so an expected extreme can be written as four values in braces.
bool SameExtreme(const TBoundaryExtreme& a, const TBoundaryExtreme& b) {
  return a.RelativeDifference == b.RelativeDifference && a.NodeIndex == b.NodeIndex &&
         a.Specified == b.Specified && a.Calculated == b.Calculated;
}
// What an extreme holds as long as no entry has been compared: zeros in the four fields above.
const TBoundaryExtreme Start{};

// TearDown returns to the saved directory before dir_ is destroyed, because members outlive
// TearDown.
class CheckRun : public ::testing::Test {
 protected:
  void SetUp() override { savedDirectory_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  TCheckResults Run(const std::string& nodeContent, TFakeReaderSetup setup) {
    ResetFakeReader(std::move(setup));
    return RunBoundaryCheck(Input(), dir_.Write("model.nod", nodeContent), Options());
  }
  // The failure message of a run, with the input file checked to be read once and the node
  // file to be closed again.
  std::string Failure(const std::string& nodeContent, TFakeReaderSetup setup) {
    try {
      Run(nodeContent, std::move(setup));
    } catch (const ECheckFailure& e) {
      // By the time the handler runs, the stack of the check has been unwound, so a file still
      // open here was left behind by the failure.
      ExpectReadOnceAndNothingLeftOpen();
      return e.what();
    }
    // Matches none of the expected messages, so a check that wrongly succeeds shows up as a
    // readable mismatch.
    return "no failure";
  }
  void ExpectReadOnceAndNothingLeftOpen() {
    const auto& calls = FakeReaderRecord().Calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ReadInputFile " + Input()), 1);
    // With one ReadInputFile already counted, a total of two leaves room for just one other call.
    EXPECT_EQ(calls.size(), 2u) << "the input file read once, its run control once";
    EXPECT_FALSE(testing::ProcessHasFileOpen((dir_.Path() / "model.nod").string()))
        << "node file still open";
  }
  std::string Input() const { return (dir_.Path() / "model.inp").string(); }
  TCheckOptions Options() const {
    TCheckOptions options;
    options.Reader = &FakeReader();
    return options;
  }

  testing::TTempDir dir_;
  std::filesystem::path savedDirectory_;
};

TEST_F(CheckRun, ReadsTheInputFileByItsPathAndComparesCompleteTimeSteps) {
  TFakeReaderSetup setup;
  setup.NodeCount = 3;
  setup.SecondCount = 2;
  // The negative index has an entry skipped. It stands in the middle to show that the entry after
  // it is still compared; its 7.0 must not turn up in an extreme.
  setup.PresNodes = {{0, 1.01e5, 0.5}, {-1, 7.0, 0.0}, {2, 9e4, 0.5}};
  setup.ConcNodes = {{1, 0.04}};
  const TCheckResults results = Run(ExampleNodeFile2D, setup);

  // The path as given, and the working directory left as it was, before and after. The run
  // control is read where the run's files are worked out, before the check.
  EXPECT_THAT(FakeReaderRecord().Calls,
              ElementsAre("ReadRunControl " + Input(), "ReadInputFile " + Input()));
  EXPECT_EQ(FakeReaderRecord().WorkingDirectoryAtReading, savedDirectory_.string());
  EXPECT_EQ(std::filesystem::current_path(), savedDirectory_) << "the working directory stays";
  ExpectReadOnceAndNothingLeftOpen();

  // Only time step 1 is complete: node 0 at 1.0e5 against 1.01e5, node 2 exact.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.NodeIndex, 0);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.Specified, 1.01e5);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.Calculated, 1e5);
  // The difference 1.01e5 - 1e5 = 1000 is divided by the average of the two values, (1.01e5 + 1e5)
  // / 2 = 100500.
  EXPECT_DOUBLE_EQ(results.Lists[TBoundaryList::Pressure].Max.RelativeDifference,
                   1000.0 / 100500.0);
  EXPECT_TRUE(SameExtreme(results.Lists[TBoundaryList::Pressure].Min, {0.0, 2, 9e4, 9e4}));
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].Max.NodeIndex, 1);
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].Max.Calculated, 0.05);
  // 0.04 against 0.05: a difference of 0.01 over the average 0.045.
  EXPECT_DOUBLE_EQ(results.Lists[TBoundaryList::Concentration].Max.RelativeDifference,
                   0.01 / 0.045);
  // A single entry compared in a single step sets both extremes.
  EXPECT_TRUE(SameExtreme(results.Lists[TBoundaryList::Concentration].Min,
                          results.Lists[TBoundaryList::Concentration].Max));
  EXPECT_TRUE(results.Lists[TBoundaryList::Pressure].Compared);
  EXPECT_TRUE(results.Lists[TBoundaryList::Concentration].Compared);
}

TEST_F(CheckRun, ThreeDimensionalExampleEndToEnd) {
  TFakeReaderSetup setup;
  setup.NodeCount = 2;
  setup.PresNodes = {{0, 2e5, 0}, {1, 2e5, 0}};
  setup.ConcNodes = {{1, 20.0}};
  const TCheckResults results = Run(ExampleNodeFile3D, setup);
  // Time step 5 is compared by the run after the end line.
  EXPECT_TRUE(SameExtreme(results.Lists[TBoundaryList::Pressure].Min, {0.0, 0, 2e5, 2e5}));
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.NodeIndex, 1);
  // 2e5 against 1.95e5 gives this: 5000 over the average 197500.
  EXPECT_DOUBLE_EQ(results.Lists[TBoundaryList::Pressure].Max.RelativeDifference,
                   5000.0 / 197500.0);
  // A largest difference of 0 means that every concentration compared was matched exactly.
  EXPECT_TRUE(SameExtreme(results.Lists[TBoundaryList::Concentration].Max, {0.0, 1, 20.0, 20.0}));
  EXPECT_TRUE(SameExtreme(results.Lists[TBoundaryList::Concentration].Min, {0.0, 1, 20.0, 20.0}));
}

TEST_F(CheckRun, ReaderErrorEndsTheCheckBeforeAnythingElseIsRead) {
  // One positive and one negative code: both must end the check, and both must arrive unchanged.
  for (int32_t code : {3, -1}) {
    TFakeReaderSetup setup;
    setup.NodeCount = 3;
    setup.ErrorCode = code;
    setup.LastError = "model.inp, line 7: Dataset 3 lacks NOBS";
    setup.PresNodes = {{0, 1, 0}};
    // Reset in each round, or the second round would find the first round's calls in the record as
    // well.
    ResetFakeReader(setup);
    try {
      // The node file does not exist; a reader error leaves it unnoticed.
      RunBoundaryCheck(Input(), (dir_.Path() / "missing.nod").string(), Options());
      ADD_FAILURE() << "no reader error";
    } catch (const EReaderError& e) {
      EXPECT_EQ(e.Code(), code);
      EXPECT_EQ(e.Detail(), "model.inp, line 7: Dataset 3 lacks NOBS");
    }
    EXPECT_THAT(FakeReaderRecord().Calls,
                ElementsAre("ReadRunControl " + Input(), "ReadInputFile " + Input()));
  }
}

TEST_F(CheckRun, CountsThatCannotBeHad) {
  struct {
    const char* Name;
    int32_t NodeCount, PresCount, ConcCount;
    const char* Message;
  } cases[] = {
      {"negative node count", -1, 0, 0, "Range check error"},
      {"negative pressure count", 3, -1, 0, "Range check error"},
      {"negative concentration count", 3, 0, -7, "Range check error"},
      {"node count near 2^31", std::numeric_limits<int32_t>::max() - 1, 0, 0, "Out of memory"},
      {"pressure count near 2^31", 3, std::numeric_limits<int32_t>::max(), 0, "Out of memory"},
      {"concentration count near 2^31", 3, 0, std::numeric_limits<int32_t>::max(), "Out of memory"},
  };
  for (const auto& c : cases) {
    TFakeReaderSetup setup;
    setup.NodeCount = c.NodeCount;
    setup.PresCount = c.PresCount;
    setup.ConcCount = c.ConcCount;
    // Each case has one bad count, so the message can only come from that one. Failure also checks
    // that nothing was left open.
    EXPECT_EQ(Failure(ExampleNodeFile2D, setup), c.Message) << c.Name;
  }
}

TEST_F(CheckRun, EmptyListsStillReadTheNodeFile) {
  TFakeReaderSetup setup;
  setup.NodeCount = 3;
  const TCheckResults results = Run(ExampleNodeFile2D, setup);
  EXPECT_THAT(FakeReaderRecord().Calls,
              ElementsAre("ReadRunControl " + Input(), "ReadInputFile " + Input()));
  for (const auto* extreme :
       {&results.Lists[TBoundaryList::Pressure].Max, &results.Lists[TBoundaryList::Pressure].Min,
        &results.Lists[TBoundaryList::Concentration].Max,
        &results.Lists[TBoundaryList::Concentration].Min})
    EXPECT_TRUE(SameExtreme(*extreme, Start));
  // With nothing to compare, a malformed step number must still fail, which shows that the node
  // file is parsed. The quoted text keeps both blanks because the field starts right after the
  // word STEP.
  EXPECT_EQ(Failure(Head2D + "## TIME STEP  bad\n", setup), "'  bad' is not a valid integer value");
}

TEST_F(CheckRun, NoCompleteTimeStepLeavesTheStartValues) {
  TFakeReaderSetup setup;
  setup.NodeCount = 3;
  setup.PresNodes = {{0, 5, 0}};
  setup.ConcNodes = {{0, 5}};
  // An empty file, a head without steps, and a step 1 with one line for three nodes followed by an
  // empty step 2. In the last, node 0 has a calculated 1 against the specified 5, yet it must not
  // count, because its block is incomplete.
  for (const std::string& content :
       {std::string(), Head2D, Head2D + "## TIME STEP 1\n" + Line2D("1", "1") + "## TIME STEP 2\n"}) {
    const TCheckResults results = Run(content, setup);
    for (const auto* extreme :
         {&results.Lists[TBoundaryList::Pressure].Max, &results.Lists[TBoundaryList::Pressure].Min,
          &results.Lists[TBoundaryList::Concentration].Max,
          &results.Lists[TBoundaryList::Concentration].Min})
      EXPECT_TRUE(SameExtreme(*extreme, Start));
    EXPECT_FALSE(results.Lists[TBoundaryList::Pressure].Compared);
    EXPECT_FALSE(results.Lists[TBoundaryList::Concentration].Compared);
  }
}

TEST_F(CheckRun, EveryWayOutClosesTheNodeFileAndReadsTheInputOnce) {
  TFakeReaderSetup good;
  // With one node, a single data line completes a time step.
  good.NodeCount = 1;
  good.PresNodes = {{0, 1, 0}};
  TFakeReaderSetup notANumber = good;
  notANumber.PresNodes = {{0, std::numeric_limits<double>::quiet_NaN(), 0}};
  const std::string step = Head2D + "## TIME STEP 1\n" + Line2D("2", "0");

  Run(step, good);
  ExpectReadOnceAndNothingLeftOpen();
  // In the pass: a bad field, and the comparison at a time step header.
  EXPECT_EQ(Failure(step + Line2D("2", "0"), good),
            "Assertion failure (frmCompareBoundariesUnit, line 376)");
  // The header of step 2 is what triggers the comparison of step 1, and NaN cannot be compared.
  EXPECT_EQ(Failure(step + "## TIME STEP 2\n", notANumber), "Invalid floating point operation");
  // In the run's last comparison, after the pass.
  EXPECT_EQ(Failure(step, notANumber), "Invalid floating point operation");
  // The node file cannot be opened.
  ResetFakeReader(good);
  // Run would write the file again, so the reset and the check are done by hand here. The input is
  // read before the node file is opened, so both reader calls are still expected.
  std::filesystem::remove(dir_.Path() / "model.nod");
  EXPECT_THROW(RunBoundaryCheck(Input(), (dir_.Path() / "model.nod").string(), Options()),
               ECheckFailure);
  ExpectReadOnceAndNothingLeftOpen();
}

TEST_F(CheckRun, NodeIndexBeyondTheModelFailsNamingTheNode) {
  TFakeReaderSetup setup;
  setup.NodeCount = 3;
  setup.PresNodes = {{5, 1, 0}};
  // Index 5 is reported as node 6, since messages count nodes from one.
  EXPECT_THAT(Failure(ExampleNodeFile2D, setup), ::testing::HasSubstr("node 6"));
}

TEST_F(CheckRun, AFailedRunLeavesNothingForTheNext) {
  TFakeReaderSetup setup;
  setup.NodeCount = 1;
  setup.PresNodes = {{0, 1, 0}};
  std::string fourThenBad = Head2D;
  // Steps 1 to 4 are complete and are compared before step 5 fails. Their pressures 10 to 40
  // against 1 give differences from 9 / 5.5 = 1.64 up to 39 / 20.5 = 1.90.
  for (int step = 1; step <= 4; ++step)
    fourThenBad += "## TIME STEP " + std::to_string(step) + "\n" + Line2D(std::to_string(step * 10), "0");
  fourThenBad += "## TIME STEP 5\n" + Line2D("oops", "0");
  EXPECT_EQ(Failure(fourThenBad, setup), "'oops' is not a valid floating point value");

  // The next run compares only its own time step: its first entry sets both extremes.
  const TCheckResults results = Run(Head2D + "## TIME STEP 1\n" + Line2D("3", "0"), setup);
  // 1 against 3 gives 2 / 2 = 1.0, less than any difference of the failed run, so a maximum left
  // over from it would show here.
  EXPECT_TRUE(SameExtreme(results.Lists[TBoundaryList::Pressure].Max, {1.0, 0, 1, 3}));
  EXPECT_TRUE(SameExtreme(results.Lists[TBoundaryList::Pressure].Min, {1.0, 0, 1, 3}));
  EXPECT_TRUE(SameExtreme(results.Lists[TBoundaryList::Concentration].Max, Start));
}

TEST_F(CheckRun, AnInputWhoseFolderIsGoneStillGoesToTheReaderByItsPath) {
  TFakeReaderSetup setup;
  setup.NodeCount = 3;
  const std::string node = dir_.Write("model.nod", ExampleNodeFile2D);
  ResetFakeReader(setup);
  // The folder "removed" is never created, so a check that changed into the input's folder would
  // fail.
  const std::string gone = (dir_.Path() / "removed" / "model.inp").string();
  RunBoundaryCheck(gone, node, Options());
  EXPECT_THAT(FakeReaderRecord().Calls, Contains("ReadInputFile " + gone));
  EXPECT_EQ(FakeReaderRecord().WorkingDirectoryAtReading, savedDirectory_.string());
  EXPECT_EQ(std::filesystem::current_path(), savedDirectory_);
}

// The real run: its node file as the model wrote it, and the eleven specified pressures of
// its input file (nodes 221 to 231). The expected extremes are worked out here independently,
// with a plain line-by-line reading and double arithmetic.
TEST_F(CheckRun, RealHenryRun) {
  const auto runs = testing::RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are not present";
  const std::string node = (runs / "henry" / "henry.nod").string();
  TFakeReaderSetup setup;
  setup.NodeCount = 231;
  setup.PresNodes = testing::HenryPressureEntries();
  ResetFakeReader(setup);
  const std::string input = (runs / "henry" / "henry.inp").string();
  const TCheckResults results = RunBoundaryCheck(input, node, Options());
  EXPECT_THAT(FakeReaderRecord().Calls, Contains("ReadInputFile " + input));
  EXPECT_FALSE(testing::ProcessHasFileOpen(node)) << "node file still open";

  // Differences are never negative and stay far below 1e300, so the first one compared replaces
  // both start values.
  TBoundaryExtreme max{-1, 0, 0, 0}, min{1e300, 0, 0, 0};
  std::ifstream in(node);
  std::string line;
  int step = 0, row = 0;
  std::vector<double> pressure(231);
  auto compare = [&] {
    // Skips an incomplete step, and also the call at the first header, when no row has been read
    // yet.
    if (row != 231) return;
    for (int i = 0; i < 11; ++i) {
      // Entry i belongs to node 221 + i, which is index 220 + i.
      const double s = setup.PresNodes[i].Pressure, c = pressure[220 + i];
      const double a = (s + c) / 2;
      // The divisor is the average, or the specified value when the average is 0: 1 against -1
      // gives 2 / 1 = 2.
      const double r = std::fabs(a != 0 ? (s - c) / a : s != 0 ? (s - c) / s : (s - c) / c);
      // The strict tests here and below keep the earliest of equal differences, as the check
      // itself does.
      if (r > max.RelativeDifference) max = {r, 220 + i, s, c};
      if (r < min.RelativeDifference) min = {r, 220 + i, s, c};
    }
  };
  while (std::getline(in, line)) {
    if (line.rfind("## TIME STEP", 0) == 0) {
      compare();
      // "## TIME STEP" takes 12 characters and the number is in the nine after it. A step above 0
      // then lets data lines in.
      step = std::stoi(line.substr(12, 9));
      row = 0;
    } else if (!line.empty() && line[0] != '#' && step > 0) {
      // The pressure is cut out by position: 15 characters from offset 31.
      pressure[row++] = std::stod(line.substr(31, 15));
    }
  }
  // No header follows the last step, so it is compared here.
  compare();
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.NodeIndex, max.NodeIndex);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.Calculated, max.Calculated);
  // The check rounds through an extended format and this test works in plain double, so the last
  // bits may differ. Specified and calculated values are not computed, so they must be equal.
  EXPECT_DOUBLE_EQ(results.Lists[TBoundaryList::Pressure].Max.RelativeDifference,
                   max.RelativeDifference);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Min.NodeIndex, min.NodeIndex);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Min.Specified, min.Specified);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Min.Calculated, min.Calculated);
  EXPECT_DOUBLE_EQ(results.Lists[TBoundaryList::Pressure].Min.RelativeDifference,
                   min.RelativeDifference);
  // Node 221 is specified at 0 and never exactly 0 in the run: the largest difference, 2.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.NodeIndex, 220);
  // For a specified 0 the average is c / 2, so |0 - c| / |c / 2| is exactly 2 for a c other than
  // 0.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.RelativeDifference, 2.0);
  // The setup has no concentration entries, so this list keeps its start values.
  EXPECT_TRUE(SameExtreme(results.Lists[TBoundaryList::Concentration].Max, Start));
}

}  // namespace
}  // namespace zelvane
