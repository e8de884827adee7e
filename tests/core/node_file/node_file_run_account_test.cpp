// What the node file says about the model's run besides its values: the table of the steps at
// which pressure and concentration were last solved, blocks of step 0 in steady runs, and the
// box the model writes when it stops on an error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check_errors.h"
#include "comparison/boundary_comparison.h"
#include "node_file/header/solved_steps_table.h"
#include "node_file/pass/node_file_reader.h"
#include "node_file_pass_run.h"
#include "node_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

using testing::Head2D;
using testing::Line2D;
using testing::Step;

struct TRowCase {
  std::string Name;
  std::string Line;
  std::optional<TSolvedSteps> Row;
};

// Test names show the case by its name, not as bytes.
void PrintTo(const TRowCase& c, std::ostream* out) { *out << c.Name; }

const TRowCase RowCases[] = {
    {"ARowOfTheModelsTable",
     "##               5     5.000000E+02     Y        4     Y        5     Y        5",
     TSolvedSteps{5, 4, 5, "5.000000E+02"}},
    {"ARowWithoutSaturation", "##  12  1.2E+03  N  10  Y  12", TSolvedSteps{12, 10, 12, "1.2E+03"}},
    {"TheColumnHeadings", "##    in this file      Time (sec)         Press          Conc", {}},
    {"TheDashes", "##   --------------   -------------    ------------   ------------", {}},
    {"AFlagThatIsNeitherYNorN", "##   5  5.0E+02  X  4  Y  5", {}},
    {"ANegativeStep", "##  -5  5.0E+02  Y  4  Y  5", {}},
    {"ARowCutShort", "##   5  5.0E+02  Y  4  Y", {}},
    {"AStepNumberWithLetters", "##   5a  5.0E+02  Y  4  Y  5", {}},
};

class SolvedStepsRowOf : public ::testing::TestWithParam<TRowCase> {};

TEST_P(SolvedStepsRowOf, ReadsOnlyRowsOfTheTable) {
  const TRowCase& c = GetParam();
  const std::optional<TSolvedSteps> row = SolvedStepsRow(c.Line);
  ASSERT_EQ(row.has_value(), c.Row.has_value());
  if (!row) return;
  EXPECT_EQ(row->Step, c.Row->Step);
  EXPECT_EQ(row->Pressure, c.Row->Pressure);
  EXPECT_EQ(row->Concentration, c.Row->Concentration);
  EXPECT_EQ(row->Time, c.Row->Time);
}

INSTANTIATE_TEST_SUITE_P(Lines, SolvedStepsRowOf, ::testing::ValuesIn(RowCases),
                         [](const auto& info) { return info.param.Name; });


std::string Block(int step, const char* pressure) {
  return Step(std::to_string(step)) + Line2D(pressure, "1.0E+00") + Line2D("1.0E+00", "1.0E+00");
}

class NodeFileRunAccount : public ::testing::Test {
 protected:
  // Two nodes; node 1 specified 1.0 for pressure and concentration.
  testing::TPassRun Read(const std::string& content, bool stepZeroSolved = false) {
    testing::TPassRun run(2, {{0, 1.0, 0.0}}, {{0, 1.0}});
    run.Setup.StepZeroSolved = stepZeroSolved;
    run.Read(dir_.Write("run.nod", content));
    return run;
  }
  testing::TTempDir dir_;
};

TEST_F(NodeFileRunAccount, TheTableIsTakenInAndSortedByStep) {
  const testing::TPassRun run = Read(Head2D +
                               "##  Time steps   [Printed? / Latest time step computed]\n"
                               "##  10  1.0E+02  Y   8  Y  10  Y  10\n"
                               "##   5  5.0E+01  Y   4  Y   5  Y   5\n"
                               "## \n" +
                               Block(5, "1.0E+00") +
                               // after the first block a line of that shape is no row
                               "##  20  2.0E+02  Y  19  Y  20  Y  20\n");
  const std::vector<TSolvedSteps>& rows = run.Outcome.SolvedSteps;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Step, 5);
  EXPECT_EQ(rows[1].Step, 10);
  EXPECT_EQ(rows[1].Pressure, 8);
  EXPECT_EQ(FindSolvedSteps(rows, 10), &rows[1]);
  EXPECT_EQ(FindSolvedSteps(rows, 7), nullptr);
  // The block is handed on with its row of the table.
  ASSERT_EQ(run.Blocks.size(), 1u);
  ASSERT_TRUE(run.Blocks[0].Solved.has_value());
  EXPECT_EQ(run.Blocks[0].Solved->Pressure, 4);
}

TEST_F(NodeFileRunAccount, StepZeroIsReadOnlyWhereItHoldsASolution) {
  const std::string content = Head2D + Block(0, "2.0E+00") + Block(1, "1.0E+00");
  const testing::TPassRun transient = Read(content);
  EXPECT_EQ(transient.Pressure().Max.RelativeDifference, 0.0) << "step 0 was compared";
  EXPECT_EQ(transient.Pressure().Max.TimeStep, 1);

  const testing::TPassRun steady = Read(content, true);
  EXPECT_GT(steady.Pressure().Max.RelativeDifference, 0.6);
  EXPECT_EQ(steady.Pressure().Max.TimeStep, 0);
  EXPECT_EQ(steady.Pressure().Min.TimeStep, 1);
}

TEST_F(NodeFileRunAccount, DataBeforeTheFirstHeaderBelongsToNoBlockInASteadyRun) {
  const testing::TPassRun run =
      Read(Head2D + Line2D("5.0E+00", "5.0E+00") + Block(0, "1.0E+00"), true);
  EXPECT_EQ(run.Pressure().Max.RelativeDifference, 0.0);
  EXPECT_EQ(run.Pressure().Max.TimeStep, 0);
}

struct TEndCase {
  std::string Name;
  std::string Tail;
  bool Failed;
};

// Test names show the case by its name, not as bytes.
void PrintTo(const TEndCase& c, std::ostream* out) { *out << c.Name; }

const TEndCase EndCases[] = {
    {"TheErrorBoxEndsTheReadingAndSaysTheRunFailed",
     "## +--------------------------------------------------------+\n"
     "## |   ********   RUN TERMINATED DUE TO ERROR   *********   |\n"
     "## +--------------------------------------------------------+\n" + Block(9, "3.0E+00"),
     true},
    {"APlainEndLineIsANormalEnd", "## RUN TERMINATED\n" + Block(9, "3.0E+00"), false},
    {"NoEndLineIsANormalEnd", "", false},
};

class NodeFileEnd : public NodeFileRunAccount, public ::testing::WithParamInterface<TEndCase> {};

TEST_P(NodeFileEnd, TellsWhetherTheModelStoppedOnAnError) {
  const TEndCase& c = GetParam();
  const testing::TPassRun run = Read(Head2D + Block(1, "1.0E+00") + Block(2, "1.0E+00") + c.Tail);
  EXPECT_EQ(run.Outcome.ModelRunFailed, c.Failed);
  EXPECT_EQ(run.Outcome.LastPrintedStep, 2) << "the header after the end line is not read";
  // The block printed before the end line is compared; nothing after it is read.
  EXPECT_EQ(run.Pressure().Max.RelativeDifference, 0.0);
  EXPECT_EQ(run.Pressure().Max.TimeStep, 1);
  ASSERT_EQ(run.Blocks.size(), 2u);
  EXPECT_EQ(run.Blocks.back().Step, 2);
}

INSTANTIATE_TEST_SUITE_P(Ends, NodeFileEnd, ::testing::ValuesIn(EndCases),
                         [](const auto& info) { return info.param.Name; });

TEST_F(NodeFileRunAccount, AFileWithoutHeadersHasNoLastPrintedStep) {
  EXPECT_FALSE(Read(Head2D).Outcome.LastPrintedStep.has_value());
}

}  // namespace
}  // namespace zelvane

namespace zelvane {
namespace {

// A field whose value no comparison reads is only checked, yet the pass must end exactly as
// when every field is converted: the same failure, or none.
struct TFieldCase {
  std::string Name;
  std::string Pressure;  // of node 2, which no list names
  std::string Concentration;
};

void PrintTo(const TFieldCase& c, std::ostream* out) { *out << c.Name; }

const TFieldCase FieldCases[] = {
    {"CommonFields", "9.9999927E+04", "1.0+05"},
    {"FortranExponentForms", "9.500000D+04", "-2.25-05"},
    {"ATextThatIsNoNumber", "abc", "1.0"},
    {"AnEmptyField", "", "1.0"},
    {"AnOverflow", "1.0E+999", "1.0"},
    {"AnExponentTooLongForAnyNumber", "1.0E+99999", "1.0"},
    {"AnUnderflowToZero", "1.0E-400", "1.0"},
    {"TheLargestExponentsThatStillFit", "1.7E+308", "4.9E-324"},
    {"ABadConcentrationAfterAGoodPressure", "1.0", "1.0x"},
    {"TwoBadFieldsReportThePressure", "bad", "worse"},
    {"ALongMantissa", "1234567890123456789012", "0.000000000000000000001"},
};

class NodeFileFieldsNotNeeded : public ::testing::TestWithParam<TFieldCase> {
 protected:
  // The pass's outcome: the failure message, or the pressure extremes' differences.
  std::string Outcome(bool onlyNeeded) {
    const TFieldCase& c = GetParam();
    testing::TPassRun run(3, {{0, 1.5, 0.0}});
    if (onlyNeeded) run.Setup.FieldsNeeded = {NeedsPressure, 0, 0};
    const std::string text = Head2D + Step("1") + Line2D("1.0E+00", "1.0E+00") +
                             Line2D(c.Pressure, c.Concentration) +
                             Line2D("2.0E+00", "2.0E+00");
    try {
      run.Read(dir_.Write("fields.nod", text));
    } catch (const ECheckFailure& e) {
      return "failure: " + e.Message();
    }
    return "compared: " + std::to_string(run.Pressure().Max.RelativeDifference);
  }
  testing::TTempDir dir_;
};

TEST_P(NodeFileFieldsNotNeeded, EndAsWhenEveryFieldIsConverted) {
  EXPECT_EQ(Outcome(true), Outcome(false));
}

INSTANTIATE_TEST_SUITE_P(Fields, NodeFileFieldsNotNeeded, ::testing::ValuesIn(FieldCases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace zelvane
