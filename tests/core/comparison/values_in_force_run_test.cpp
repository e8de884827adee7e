// Whole runs through the reader library and the run's other files: each printed time step is
// compared against the values that were in force when the model solved it.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "check_errors.h"
#include "check_run.h"
#include "node_file_text.h"
#include "reader_input_sketch.h"
#include "restart_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

using testing::Head2D;
using testing::Line2D;
using testing::Step;
using testing::TInputSketch;

// Calculated pressure and concentration of the nodes a block sets; every other node holds 1.
struct TBlock {
  int32_t Step;
  std::map<int32_t, double> Pressures;       // by node number
  std::map<int32_t, double> Concentrations;  // by node number
};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9E", value);
  return text;
}

// A 2-D node file of six nodes with the blocks given, and optional table rows above them.
std::string NodeFile(const std::vector<TBlock>& Blocks, const std::string& TableRows = {}) {
  std::string text = Head2D;
  if (!TableRows.empty())
    text += "##     Time steps                       [Printed? / Latest time step computed]\n" +
            TableRows + "## \n";
  for (const TBlock& block : Blocks) {
    text += Step(std::to_string(block.Step));
    for (int32_t node = 1; node <= 6; ++node) {
      const auto p = block.Pressures.find(node);
      const auto c = block.Concentrations.find(node);
      text += Line2D(Number(p != block.Pressures.end() ? p->second : 1.0),
                     Number(c != block.Concentrations.end() ? c->second : 1.0));
    }
  }
  return text;
}

// Six nodes; specified pressures 100 at node 3 and 200 at node 6, specified concentrations
// 0.5 at node 2 and 0.25 at node 5. Steps 0 to 6, ten seconds apart; schedule B names steps
// 1, 3 and 5, schedule Z step 0 and step 3, schedule R steps 2 and 4.
TInputSketch RunInput() {
  TInputSketch input;
  input.Dataset3 = "6 2 2 2 0 0 0\n";
  input.Dataset6 =
      "4 1 1\n"
      "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1 6 0 1.e+99 10. 9999 1. 1.e-20 1.e+99\n"
      "'B' 'STEP LIST' 3 1 3 5\n"
      "'Z' 'STEP LIST' 2 0 3\n"
      "'R' 'STEP LIST' 2 2 4\n"
      "-\n";
  input.Dataset19 = "3 100. 0.\n6 200. 0.\n0\n";
  input.Dataset20 = "2 0.5\n5 0.25\n0\n";
  return input;
}

const char* const Steady = "'SATURATED' 'STEADY' 'TRANSIENT' 'COLD' 9999\n";
const char* const FullySteady = "'SATURATED' 'STEADY' 'STEADY' 'COLD' 9999\n";
const char* const Restart = "'SATURATED' 'TRANSIENT' 'TRANSIENT' 'WARM' 9999\n";
const char* const SteadyRestart = "'SATURATED' 'STEADY' 'TRANSIENT' 'WARM' 9999\n";

// A restart at step 2 (time 20), as the model writes it: node 3 holds 105 and node 6 is
// inactive; node 2 holds 0.5 and node 5's concentration is set by the user's own code.
std::string RestartFile() {
  testing::TModelRestartFile file;
  file.TSEC = 20.0;
  file.DELTP = 10.0;
  file.DELTU = 10.0;
  file.IT = 2;
  file.TSTART = 0.0;
  file.NN = 6;
  file.PBC = {105.0, 200.0};
  file.PressureStates = {0, 2};
  file.UBC = {0.5, 0.25};
  file.ConcentrationStates = {1, -1};
  return file.Text();
}

// Schedule R's blocks: at the restart step 2, node 3's pressure and node 2's concentration;
// at step 4, both again.
const char* const RestartStepChanges =
    "'R'\n'r2' 0 0 1 1\n3 999. 0.\n0\n2 0.9\n0\n'r4' 0 0 1 1\n3 140. 0.\n0\n2 0.7\n0\n";

struct TRunCase {
  std::string Name;
  std::string Dataset4;
  std::vector<std::string> BoundaryFiles;  // a.bcs, b.bcs, ... in the list's order
  std::vector<TBlock> Blocks;
  std::string TableRows;
  std::string InitialConditions = "0.\n";
  // The printed step of the first block compared for each list; -1: none compared.
  int32_t FirstPressureStep;
  int32_t FirstConcentrationStep;
  int32_t ConcentrationsNotCheckable = 0;
  std::function<void(TInputSketch&)> ChangeInput = {};
};

// Every calculated value a case compares equals the value in force, so any value taken from
// the wrong step, or an entry compared that should not be, shows as a difference.
// Test names show the case by its name, not as bytes.
void PrintTo(const TRunCase& c, std::ostream* out) { *out << c.Name; }

const TRunCase RunCases[] = {
    {"AChangeAtAnUnprintedStepHoldsAtTheLaterPrintedSteps",
     "",
     {"'B'\n'b1' 0 0 0 0\n'b3' 0 0 1 0\n3 150. 0.\n0\n'b5' 0 0 1 1\n6 250. 0.\n0\n5 0.3\n0\n"},
     {{0, {{3, 7.0}}, {{2, 7.0}}},
      {2, {{3, 100.}, {6, 200.}}, {{2, 0.5}, {5, 0.25}}},
      {4, {{3, 150.}, {6, 200.}}, {{2, 0.5}, {5, 0.25}}},
      {6, {{3, 150.}, {6, 250.}}, {{2, 0.5}, {5, 0.3}}}},
     "",
     "0.\n",
     2,
     2},
    {"ALaterFileWinsOverAnEarlierOneAndALaterEntryWithinABlock",
     "",
     {"'B'\n'b1' 0 0 0 0\n'b3' 0 0 1 0\n3 111. 0.\n0\n'b5' 0 0 0 0\n",
      "'B'\n'c1' 0 0 0 0\n'c3' 0 0 2 0\n3 150. 0.\n3 160. 0.\n0\n'c5' 0 0 0 0\n"},
     {{4, {{3, 160.}, {6, 200.}}, {{2, 0.5}, {5, 0.25}}}},
     "",
     "0.\n",
     4,
     4},
    {"AnInactiveNodeIsNotComparedUntilAnEntryMakesItActiveAgain",
     "",
     {"'B'\n'b1' 0 0 1 1\n-3\n0\n-5\n0\n'b3' 0 0 0 0\n'b5' 0 0 1 1\n3 170. 0.\n0\n5 0.4\n0\n"},
     {{2, {{3, 9999.}, {6, 200.}}, {{2, 0.5}, {5, 42.}}},
      {6, {{3, 170.}, {6, 200.}}, {{2, 0.5}, {5, 0.4}}}},
     "",
     "0.\n",
     2,
     2},
    {"PressureEntriesAtStepZeroOfTransientFlowAreIgnored",
     "",
     {"'Z'\n'z0' 0 0 1 0\n3 555. 0.\n0\n'z3' 0 0 0 0\n"},
     {{2, {{3, 100.}, {6, 200.}}, {{2, 0.5}, {5, 0.25}}}},
     "",
     "0.\n",
     2,
     2},
    {"SteadyFlowComparesTheStepZeroPressuresSolvedWithStepZerosValuesAtEveryBlock",
     Steady,
     {"'Z'\n'z0' 0 0 1 0\n3 120. 0.\n0\n'z3' 0 0 2 1\n3 999. 0.\n-6\n0\n2 0.6\n0\n"},
     {{0, {{3, 120.}, {6, 200.}}, {{2, 7.0}, {5, 7.0}}},
      {2, {{3, 120.}, {6, 200.}}, {{2, 0.5}, {5, 0.25}}},
      {4, {{3, 120.}, {6, 200.}}, {{2, 0.6}, {5, 0.25}}}},
     "",
     "0.\n",
     0,
     2},
    {"SteadyTransportComparesItsOneBlockWithStepZeroPressuresAndStepOneConcentrations",
     FullySteady,
     {"'STEP_0'\n'p0' 0 0 1 0\n3 130. 0.\n0\n",
      "'STEP_1'\n'p1' 0 0 1 1\n3 999. 0.\n0\n2 0.75\n0\n"},
     {{0, {{3, 130.}, {6, 200.}}, {{2, 0.75}, {5, 0.25}}}},
     "",
     "0.\n",
     0,
     0},
    {"ABlockIsComparedAgainstTheValuesOfTheStepItsValuesWereSolvedAt",
     "",
     {"'B'\n'b1' 0 0 0 0\n'b3' 0 0 1 1\n3 150. 0.\n0\n2 0.8\n0\n'b5' 0 0 0 0\n"},
     {{4, {{3, 100.}, {6, 200.}}, {{2, 0.8}, {5, 0.25}}}},
     "##               4     4.000000E+01     Y        2     Y        4     Y        4\n",
     "0.\n",
     4,
     4},
    {"ARestartStartsFromTheRestartFilesValuesAndSkipsEarlierBlocks",
     Restart,
     {"'B'\n'b1' 0 0 1 0\n3 999. 0.\n0\n'b3' 0 0 0 0\n'b5' 0 0 1 0\n6 260. 0.\n0\n"},
     {{2, {{3, 105.}, {6, 9999.}}, {{2, 0.5}, {5, 42.}}},
      {4, {{3, 105.}, {6, 9999.}}, {{2, 0.5}, {5, 43.}}},
      {6, {{3, 105.}, {6, 260.}}, {{2, 0.5}, {5, 44.}}}},
     "",
     RestartFile(),
     2,
     2,
     1},
    {"ATransientRestartSkipsTheBlockOfItsRestartStep",
     Restart,
     {RestartStepChanges},
     {{2, {{3, 105.}, {6, 9999.}}, {{2, 0.5}, {5, 42.}}},
      {3, {{3, 105.}, {6, 9999.}}, {{2, 0.5}, {5, 43.}}},
      {4, {{3, 140.}, {6, 9999.}}, {{2, 0.7}, {5, 44.}}}},
     "",
     RestartFile(),
     2,
     2,
     1},
    // The model repeats its steady pass at the restart step with that step's concentrations,
    // while the node file's block of that step still holds the restart file's values.
    {"ASteadyFlowRestartTakesTheConcentrationsOfItsRestartStepFromTheNextStepOn",
     SteadyRestart,
     {RestartStepChanges},
     {{2, {{3, 105.}, {6, 9999.}}, {{2, 0.5}, {5, 42.}}},
      {3, {{3, 105.}, {6, 9999.}}, {{2, 0.9}, {5, 43.}}},
      {4, {{3, 105.}, {6, 9999.}}, {{2, 0.7}, {5, 44.}}}},
     "",
     RestartFile(),
     2,
     2,
     1},
};

class ValuesInForceRun : public ::testing::TestWithParam<TRunCase> {
 protected:
  void SetUp() override { saved_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(saved_); }

  // Writes the run's files (HALVO.FIL naming them all) and checks it.
  TCheckResults Run(const TRunCase& c, const TCheckOptions& Options = {}) {
    TInputSketch input = RunInput();
    if (!c.Dataset4.empty()) input.Dataset4 = c.Dataset4;
    if (c.Dataset4 == FullySteady) input.Dataset6 = "0\n-\n";
    if (c.ChangeInput) c.ChangeInput(input);
    const std::string inp = dir_.Write("model.inp", input.Text());
    std::string list = "INP 50 'model.inp'\nICS 55 'model.ics'\nNOD 30 'model.nod'\n";
    for (std::size_t i = 0; i < c.BoundaryFiles.size(); ++i) {
      const std::string name = std::string(1, static_cast<char>('a' + i)) + ".bcs";
      dir_.Write(name, c.BoundaryFiles[i]);
      list += "BCS " + std::to_string(80 + i) + " '" + name + "'\n";
    }
    dir_.Write("HALVO.FIL", list);
    dir_.Write("model.ics", c.InitialConditions);
    const std::string nod = dir_.Write("model.nod", NodeFile(c.Blocks, c.TableRows));
    return RunBoundaryCheck(inp, nod, Options);
  }

  testing::TTempDir dir_;
  std::filesystem::path saved_;
};

TEST_P(ValuesInForceRun, EveryComparedValueMatchesTheValueInForce) {
  const TRunCase& c = GetParam();
  const TCheckResults results = Run(c);
  EXPECT_EQ(results.FileList, (dir_.Path() / "HALVO.FIL").string());
  EXPECT_EQ(results.BoundaryFiles.size(), c.BoundaryFiles.size());
  ASSERT_TRUE(results.Lists[TBoundaryList::Pressure].Compared);
  ASSERT_TRUE(results.Lists[TBoundaryList::Concentration].Compared);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.RelativeDifference, 0.0)
      << "node " << results.Lists[TBoundaryList::Pressure].Max.NodeIndex + 1 << " at step "
      << results.Lists[TBoundaryList::Pressure].Max.TimeStep << ": specified "
      << results.Lists[TBoundaryList::Pressure].Max.Specified << ", calculated "
      << results.Lists[TBoundaryList::Pressure].Max.Calculated;
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].Max.RelativeDifference, 0.0)
      << "node " << results.Lists[TBoundaryList::Concentration].Max.NodeIndex + 1 << " at step "
      << results.Lists[TBoundaryList::Concentration].Max.TimeStep << ": specified "
      << results.Lists[TBoundaryList::Concentration].Max.Specified << ", calculated "
      << results.Lists[TBoundaryList::Concentration].Max.Calculated;
  // With every difference 0 the first entry compared keeps both extremes.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.TimeStep, c.FirstPressureStep);
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].Max.TimeStep, c.FirstConcentrationStep);
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].NotCheckable, c.ConcentrationsNotCheckable);
  EXPECT_FALSE(results.ModelRunFailed);
}

// Node 3 is inactive from step 1 to step 5 and node 5 likewise: what they calculated at
// step 2 (9999 against 100, 42 against 0.25) is no part of any figure.
TEST_F(ValuesInForceRun, AnEntryInactiveForPartOfTheRunCountsOnlyWhereItIsActive) {
  const TRunCase& c = RunCases[2];
  ASSERT_EQ(c.Name, "AnInactiveNodeIsNotComparedUntilAnEntryMakesItActiveAgain");
  TCheckOptions options;
  options.PerStep = true;
  options.PerEntry = true;
  const TCheckResults results = Run(c, options);

  ASSERT_EQ(results.Steps.size(), 2u);
  EXPECT_EQ(results.Steps[0].TimeStep, 2);
  ASSERT_TRUE(results.Steps[0].Max[TBoundaryList::Pressure].has_value());
  EXPECT_EQ(results.Steps[0].Max[TBoundaryList::Pressure]->NodeIndex + 1, 6) << "node 6 alone is active at step 2";
  EXPECT_EQ(results.Steps[0].Min[TBoundaryList::Pressure]->NodeIndex + 1, 6);
  EXPECT_EQ(results.Steps[0].Max[TBoundaryList::Concentration]->NodeIndex + 1, 2);
  EXPECT_EQ(results.Steps[1].TimeStep, 6);
  EXPECT_EQ(results.Steps[1].Max[TBoundaryList::Pressure]->NodeIndex + 1, 3) << "the first of equal differences";

  ASSERT_EQ(results.Lists[TBoundaryList::Pressure].Entries.size(), 2u);
  ASSERT_EQ(results.Lists[TBoundaryList::Concentration].Entries.size(), 2u);
  for (const TEntryWorst& entry : {results.Lists[TBoundaryList::Pressure].Entries[0],
                                   results.Lists[TBoundaryList::Concentration].Entries[1]}) {
    EXPECT_TRUE(entry.Compared);
    EXPECT_EQ(entry.Worst.TimeStep, 6);
    EXPECT_EQ(entry.Worst.RelativeDifference, 0.0);
  }
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Entries[0].Worst.Specified, 170.0);
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].Entries[1].Worst.Specified, 0.4);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Entries[1].Worst.TimeStep, 2)
      << "node 6: the first of equal ones";
}

// What a report draws: each block's step time as the run's files give it (a starting time of
// 1e10, which the headers' five digits cannot tell apart), the steps at which a time-dependent
// file changed a value of each list, and each entry's values over the run. Schedule B changes node 3's pressure at step 1 and node 2's concentration at step 3.
TEST_F(ValuesInForceRun, ForAReportEachBlockKnowsItsTimeItsChangesAndEachEntryItsValues) {
  TRunCase c{"ReportFigures",
             "",
             {"'B'\n'b1' 0 0 1 0\n3 150. 0.\n0\n'b3' 0 0 0 1\n2 0.6\n0\n'b5' 0 0 0 0\n"},
             {{1, {{3, 150.}, {6, 200.}}, {{2, 0.5}, {5, 0.25}}},
              {2, {{3, 150.}, {6, 200.}}, {{2, 0.5}, {5, 0.25}}},
              {3, {{3, 150.}, {6, 200.}}, {{2, 0.6}, {5, 0.25}}},
              {4, {{3, 150.}, {6, 201.}}, {{2, 0.6}, {5, 0.25}}}},
             "",
             "1.E+10\n",
             1,
             1};
  TCheckOptions options;
  options.PerStep = true;
  options.PerEntry = true;
  options.SeriesBudget = 1000;
  const TCheckResults results = Run(c, options);

  ASSERT_EQ(results.Steps.size(), 4u);
  for (const TStepExtremes& step : results.Steps) {
    ASSERT_TRUE(step.ComputedTime.has_value()) << "step " << step.TimeStep;
    EXPECT_EQ(*step.ComputedTime, 1e10 + 10.0 * step.TimeStep);
  }
  // Schedule B's block at step 5 changes nothing.
  ASSERT_EQ(results.Lists[TBoundaryList::Pressure].Changes.size(), 1u);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Changes[0].Step, 1);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Changes[0].Time, 1e10 + 10.0);
  ASSERT_EQ(results.Lists[TBoundaryList::Concentration].Changes.size(), 1u);
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].Changes[0].Step, 3);
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].Changes[0].Time, 1e10 + 30.0);

  ASSERT_EQ(results.Lists[TBoundaryList::Pressure].Entries.size(), 2u);
  const std::vector<TEntryPoint>& node6 =
      results.Lists[TBoundaryList::Pressure].Entries[1].Series.Points;
  ASSERT_EQ(node6.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(node6[i].TimeStep, static_cast<int32_t>(i + 1));
    EXPECT_EQ(node6[i].Specified, 200.0);
    EXPECT_EQ(node6[i].Calculated, i == 3 ? 201.0 : 200.0);
    EXPECT_EQ(node6[i].AbsoluteDifference, i == 3 ? 1.0 : 0.0);
    EXPECT_EQ(node6[i].RelativeDifference > 0.0, i == 3);
  }
  const std::vector<TEntryPoint>& node2 =
      results.Lists[TBoundaryList::Concentration].Entries[0].Series.Points;
  ASSERT_EQ(node2.size(), 4u);
  EXPECT_EQ(node2[1].Specified, 0.5);
  EXPECT_EQ(node2[2].Specified, 0.6) << "the value in force from step 3 on";
  EXPECT_FALSE(results.Lists[TBoundaryList::Pressure].Entries[0].SetByUserCode);
}

// Without a budget for them, no entry keeps its values over the run.
TEST_F(ValuesInForceRun, WithoutSeriesAskedForNoEntryKeepsItsValues) {
  TCheckOptions options;
  options.PerEntry = true;
  const TCheckResults results = Run(RunCases[0], options);
  ASSERT_EQ(results.Lists[TBoundaryList::Pressure].Entries.size(), 2u);
  for (const TEntryWorst& entry : results.Lists[TBoundaryList::Pressure].Entries) {
    EXPECT_TRUE(entry.Compared);
    EXPECT_TRUE(entry.Series.Points.empty());
  }
}

// The model accepts a node named twice in a list, and a time-dependent file changes only the
// first of its entries: the later one keeps the input file's value and stays active. Node 2's
// first entry is negative, set by the user's own code, and takes the file's changes itself.
TEST_F(ValuesInForceRun, AChangeForANodeNamedTwiceActsOnItsFirstEntryOnly) {
  TRunCase c;
  c.Name = "node 3 and node 2 named twice";
  c.BoundaryFiles = {"'B'\n'b1' 0 0 0 0\n'b3' 0 0 1 1\n3 150. 0.\n0\n2 0.8\n0\n"
                     "'b5' 0 0 1 1\n-3\n0\n-2\n0\n"};
  c.Blocks = {{4, {{3, 150.}, {6, 200.}}, {{2, 0.8}, {5, 0.25}}},
              {6, {{3, 400.}, {6, 200.}}, {{2, 0.4}, {5, 0.25}}}};
  c.ChangeInput = [](TInputSketch& input) {
    input.Dataset3 = "6 2 3 3 0 0 0\n";
    input.Dataset19 = "3 100. 0.\n6 200. 0.\n3 300. 0.\n0\n";
    input.Dataset20 = "-2 0.5\n5 0.25\n2 0.6\n0\n";
  };
  TCheckOptions options;
  options.PerEntry = true;
  const TCheckResults results = Run(c, options);
  ASSERT_EQ(results.Lists[TBoundaryList::Pressure].Entries.size(), 3u);
  ASSERT_EQ(results.Lists[TBoundaryList::Concentration].Entries.size(), 3u);

  // Node 3's first entry takes 150 at step 3 and is inactive from step 5 on.
  EXPECT_TRUE(results.Lists[TBoundaryList::Pressure].Entries[0].Compared);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Entries[0].Worst.TimeStep, 4);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Entries[0].Worst.Specified, 150.0);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Entries[0].Worst.RelativeDifference, 0.0);
  // Its later entry holds 300 throughout, compared at both steps.
  const TEntryWorst& pressure = results.Lists[TBoundaryList::Pressure].Entries[2];
  EXPECT_EQ(pressure.Node, 3);
  EXPECT_TRUE(pressure.Compared);
  EXPECT_EQ(pressure.Worst.Specified, 300.0);
  EXPECT_EQ(pressure.Worst.Calculated, 150.0) << "300 against 150 at step 4, not 400 at step 6";
  EXPECT_EQ(pressure.Worst.TimeStep, 4);

  EXPECT_FALSE(results.Lists[TBoundaryList::Concentration].Entries[0].Compared);
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].NotCheckable, 1);
  const TEntryWorst& concentration = results.Lists[TBoundaryList::Concentration].Entries[2];
  EXPECT_EQ(concentration.Node, 2);
  EXPECT_TRUE(concentration.Compared);
  EXPECT_EQ(concentration.Worst.Specified, 0.6);
  EXPECT_EQ(concentration.Worst.Calculated, 0.4) << "0.6 against 0.4 at step 6, not 0.8 at 4";
  EXPECT_EQ(concentration.Worst.TimeStep, 6);
}

INSTANTIATE_TEST_SUITE_P(Runs, ValuesInForceRun, ::testing::ValuesIn(RunCases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace zelvane
