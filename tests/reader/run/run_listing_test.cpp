// The listing as the run's witness, on small listings written here in the model's own layout:
// the executable, the input's echo (and only its own tables), each printed step's convergence
// and mass balances; and listings cut short anywhere, missing, stopped on an error, with
// undefined budgets, a step that did not converge and a solver that failed.
#include "run/record/run_listing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "test_files.h"
#include "test_names.h"

namespace zelvane::reader {
namespace {

using zelvane::testing::SentenceName;
using zelvane::testing::TTempDir;

// Format must take exactly one int. The buffer holds 159 characters and the terminator, and
// snprintf cuts longer text without a word, so a longer heading needs a larger buffer.
std::string Printf(const char* Format, int Value) {
  char text[160];
  std::snprintf(text, sizeof text, Format, Value);
  return text;
}

// The first page: line 1 "1" and 131 stars, line 41 the executable.
std::string Banner(std::string_view Version) {
  std::string text = "1" + std::string(131, '*') + "\n";
  for (int line = 2; line <= 64; ++line)
    text += line == 41 ? std::string(58, ' ') + "-HALVO VERSION " + std::string(Version) + "-\n"
                       : "\n";
  return text;
}

// Spaced is written as given, so callers pass the heading with its letters already spaced out, as
// the model prints it.
std::string Heading(std::string_view Spaced) {
  return "1\n\n\n\n           " + std::string(Spaced) + "\n\n";
}

// The number is right-aligned to column 17 and five blanks follow it: 12 becomes fifteen blanks,
// "12", five blanks, then the label.
std::string Count(int Value, std::string_view Label) {
  return Printf("%17d     ", Value) + std::string(Label) + "\n";
}

// The echo of a 12-node run with specified pressures at nodes 1 and 2 and a specified
// concentration at node 5. Its node and fluid-source tables hold rows of the same shape as the
// specified values' rows, which must not be taken for them. Each table ends with the model's
// note on the time-dependent files, which the reader tells by its words after the first: the
// first here is not the model's.
struct TEchoText {
  // The tests swap these three members to vary the echo. An empty Factors drops both lines, which
  // is how the 3.0 listing is made.
  std::string Factors =
      "                1.0000E-01     SPECIFIED PRESSURE BOUNDARY CONDITION FACTOR\n"
      "                1.0000E+00     SPECIFIED CONCENTRATION BOUNDARY CONDITION FACTOR\n";
  // This line carries no number, yet the echo is expected to give ITRMAX as 1. A test of an
  // iterative run puts the line with the maximum count here instead.
  std::string Iterations = "             NON-ITERATIVE SOLUTION\n";
  // Each row is a node, its pressure and the concentration of inflow there. The two rows agree
  // with the count of 2 printed among the control numbers, so a test that changes the rows should
  // mind that count.
  std::string PressureRows =
      "               1       5.0000000000000E+03       0.0000000000000E+00\n"
      "               2       2.5000000000000E+03       3.5700000000000E-02\n";

  // The order follows the listing: control numbers, factors, iterations, solver, nodes, fluid
  // sources, then the two tables of specified values. The fluid source row for node 3 has the same
  // three columns as a pressure row and stands just before the pressure table, so a reader that
  // went by shape alone would find three pressures instead of two.
  std::string Text() const {
    return Heading("S I M U L A T I O N   C O N T R O L   N U M B E R S") +
           Count(12, "NUMBER OF NODES IN FINITE-ELEMENT MESH") +
           Count(5, "NUMBER OF ELEMENTS IN MESH") + "\n" +
           Count(2, "EXACT NUMBER OF NODES IN MESH AT WHICH PRESSURE IS A SPECIFIED CONSTANT OR "
                    "FUNCTION OF TIME") +
           Count(1, "EXACT NUMBER OF NODES IN MESH AT WHICH SOLUTE CONCENTRATION IS A SPECIFIED "
                    "CONSTANT OR FUNCTION OF TIME") +
           "\n" +
           Count(1, "EXACT NUMBER OF NODES AT WHICH FLUID INFLOW OR OUTFLOW IS A SPECIFIED "
                    "CONSTANT OR FUNCTION OF TIME") +
           Count(0, "EXACT NUMBER OF NODES AT WHICH A SOURCE OR SINK OF SOLUTE MASS IS A "
                    "SPECIFIED CONSTANT OR FUNCTION OF TIME") +
           "\n\n\n\n           N U M E R I C A L   C O N T R O L   D A T A\n\n"
           "                   0.00000     \"UPSTREAM WEIGHTING\" FACTOR\n" +
           Factors + Heading("I T E R A T I O N   C O N T R O L   D A T A") + Iterations +
           Heading("S O L V E R - R E L A T E D   P A R A M E T E R S") +
           "             SOLVER FOR P AND U: BANDED GAUSSIAN ELIMINATION (DIRECT)    \n" +
           Heading("N O D E   I N F O R M A T I O N") +
           "              NODE       X                Y                 THICKNESS      "
           "POROSITY\n\n"
           "                 1      0.00000E+00      1.00000E+00      1.00000E+00       0.35000\n"
           "                 2      0.00000E+00      7.50000E-01      1.00000E+00       0.35000\n" +
           Heading("F L U I D   S O U R C E   D A T A") +
           "            NODE       (FLUID MASS/SECOND)  (MASS SOLUTE/MASS WATER)\n\n\n"
           "               3       8.2500000000000E-03       0.0000000000000E+00\n\n"
           "           VALUES MADE IN (OPTIONAL) BCS INPUT FILES TAKE PRECEDENCE OVER "
           "THE\n" +
           Heading("S P E C I F I E D   P R E S S U R E   D A T A") +
           "           **** NODES AT WHICH PRESSURES ARE SPECIFIED ****\n\n"
           "                (AS WELL AS SOLUTE CONCENTRATION OF ANY\n"
           "                 FLUID INFLOW WHICH MAY OCCUR AT THE POINT\n"
           "                 OF SPECIFIED PRESSURE)\n\n"
           "            NODE          DEFAULT PRESSURE     DEFAULT CONCENTRATION\n\n\n" +
           PressureRows +
           "\n           VALUES MADE IN (OPTIONAL) BCS INPUT FILES TAKE PRECEDENCE OVER "
           "THE\n"
           "           DEFAULT VALUES LISTED ABOVE AND ANY VALUES SET IN SUBROUTINE BCTIME.\n" +
           Heading("S P E C I F I E D   C O N C E N T R A T I O N   D A T A") +
           "           **** NODES AT WHICH SOLUTE CONCENTRATIONS ARE SPECIFIED TO BE INDEPENDENT "
           "OF LOCAL FLOWS AND FLUID SOURCES ****\n\n"
           "            NODE     DEFAULT CONCENTRATION\n\n\n"
           "               5       1.0000000000000E+00\n\n"
           "           VALUES MADE IN (OPTIONAL) BCS INPUT FILES TAKE PRECEDENCE OVER "
           "THE\n"
           "           DEFAULT VALUES LISTED ABOVE AND ANY VALUES SET IN SUBROUTINE BCTIME.\n" +
           Heading("M E S H   C O N N E C T I O N   D A T A") +
           "                PRINTOUT OF NODAL INCIDENCES CANCELLED.\n" +
           Heading("I N I T I A L   C O N D I T I O N S") +
           "           TIME AT END         0.0000E+00 SECONDS\n";
  }
};

// One line each for the P and the U solve. Tests replace or drop a line to make a failed solve, or
// a step that solves only one of the two.
constexpr std::string_view DirectSolves =
    "           P-SOLUTION COMPUTED USING DIRECT SOLVER\n"
    "           U-SOLUTION COMPUTED USING DIRECT SOLVER\n";

// A budget's relative error line, its value field from column 93 on.
std::string Relative(std::string_view Label, std::string_view Field) {
  // The label starts in column 14 and resize pads the line to 92 characters, so labels of
  // different lengths still put their value in the same columns. A label over 79 characters would
  // lose its end here.
  std::string line = "             " + std::string(Label);
  line.resize(92, ' ');
  return line + std::string(Field) + "\n";
}
std::string Percent(std::string_view Value) {
  // Value may have at most 15 characters, since the subtraction is unsigned. "3.1449467E-10" has
  // 13 and gets two blanks, "-1.9432324E+02" has 14 and gets one, so both end in the same column,
  // just before the unit.
  std::string field(15 - Value.size(), ' ');
  return field + std::string(Value) + " (PERCENT)";
}
// Six blanks and nine letters fill the same 15 columns as a number does, but no unit follows.
constexpr std::string_view Undefined = "      UNDEFINED";

// These are the words of the 2.2 listing. The 3.0 test writes its own labels, because that version
// names the budgets differently.
constexpr std::string_view FluidLabel22 = "RELATIVE FLUID MASS BALANCE ERROR [ 100*(S - F)/A ]";
constexpr std::string_view SoluteLabel22 =
    "RELATIVE SOLUTE MASS BALANCE ERROR [ 100*(S - P - F)/A ]";

// The box belongs to the solute budget it follows. A step that has it is expected to be left out
// when the worst solute balance is sought, however large its error.
constexpr std::string_view Note22 =
    "             ******** NOTE: ON THE FIRST ITERATION OF THE FIRST TIME STEP, A LARGE RELATIVE "
    "ERROR IN THE  ********\n"
    "             ******** SOLUTE MASS OR ENERGY BUDGET DOES NOT NECESSARILY INDICATE AN "
    "INACCURATE TRANSPORT  ********\n";

// One printed step: heading, solver lines, times, the fluid budget with its node table, the
// solute budget (Solute empty: none) with the note box where asked, and its node table.
struct TStepText {
  // The defaults give a good step 1: direct solves, both budgets printed, no note. A test sets
  // only what it is about.
  int Step = 1;
  std::string Solves = std::string(DirectSolves);
  // Fluid and Solute hold the whole relative error line, not just the number. When one is empty,
  // Text leaves out that entire budget, its heading and node table included.
  std::string Fluid = Relative(FluidLabel22, Percent("3.1449467E-10"));
  std::string Solute = Relative(SoluteLabel22, Percent("1.7835072E+00"));
  // Works only together with a Solute that isn't empty, since the box is written inside the solute
  // budget.
  bool Note = false;

  // Step goes into the step's heading and into the heading of each budget printed, so the three
  // agree. The solver lines come before the times, and the fluid budget before the solute one; the
  // cut cases further down count on that order.
  std::string Text() const {
    std::string text = Printf("1\n\n           RESULTS FOR TIME STEP %8d\n", Step) +
                       "           _______ ___ ____ ____ ________\n\n" + Solves +
                       "\n\n\n           TIME INCREMENT      6.0000E+01 SECONDS\n\n"
                       "           TIME AT END         6.0000E+01 SECONDS\n";
    if (!Fluid.empty())
      text += Printf("1\n\n\n           F L U I D   M A S S   B U D G E T      AFTER TIME STEP "
                     "%8d,     IN (MASS/SECOND)\n\n",
                     Step) +
              "             FLUID MASS BALANCE ACTIVITY [ A = ((S+) - (S-) + (F+) - (F-))/2 ]"
              "                1.3095766E-01\n" +
              Fluid +
              "\n\n\n                      FLUID SOURCES OR SINKS DUE TO SPECIFIED PRESSURES\n\n"
              "                       NODE     INFLOW(+)/OUTFLOW(-)\n\n"
              "                          1           -6.2181110E-02\n"
              "                          2            1.9352645E-02\n";
    // The note box comes straight after the relative error line and before the node table, so a
    // reader has already met the percentage when it learns that it means nothing.
    if (!Solute.empty())
      text += Printf("\n\n           S O L U T E   B U D G E T      AFTER TIME STEP %8d,   IN "
                     "(SOLUTE MASS/SECOND)\n\n",
                     Step) +
              Solute + (Note ? "\n" + std::string(Note22) : std::string()) +
              "\n\n\n                      SOLUTE SOURCES OR SINKS DUE TO SPECIFIED "
              "CONCENTRATIONS\n\n"
              "                       NODE          GAIN(+)/LOSS(-)\n\n"
              "                          5            5.6980067E-03\n";
    return text;
  }
};

// A listing that ends with this is expected to be Complete. One cut inside its first line must
// still count as CutShort.
constexpr std::string_view Completed =
    "\n\n\n           HALVO SIMULATION TERMINATED AT COMPLETION OF TIME STEPS\n"
    "           ***** ********** ********** ** ********** ** **** *****\n";

// Ends a run that stopped on an error, whether in the input or in a solver, and makes the state
// StoppedOnError.
constexpr std::string_view ClosingBox =
    "             +--------------------------------------------------------+\n"
    "             |                                                        |\n"
    "             |   ********   RUN TERMINATED DUE TO ERROR   *********   |\n"
    "             |                                                        |\n"
    "             +--------------------------------------------------------+\n";

// A 2.2 run of steps 1 and 5 that ended normally; step 1 carries the note box.
std::string WholeListing() {
  // The numbers are chosen so that the worst balances fall on different steps: fluid on step 1
  // (3.1E-10 against 3.0E-11), and solute on step 5, because step 1's far larger error stands
  // under the note. The second step is numbered 5 so that its number can't be mistaken for its
  // position.
  TStepText first;
  first.Solute = Relative(SoluteLabel22, Percent("-1.9432324E+02"));
  first.Note = true;
  TStepText fifth;
  fifth.Step = 5;
  fifth.Fluid = Relative(FluidLabel22, Percent("-2.9977823E-11"));
  return Banner("2.2") + TEchoText().Text() + first.Text() + fifth.Text() +
         std::string(Completed);
}

// Goes through a real file, as ReadListing takes a path. The folder is local to this function, so
// tests should look only at the values in the returned listing and not go back to the file.
TListing ReadText(std::string_view Text) {
  TTempDir dir;
  return ReadListing(dir.Write("run.lst", Text));
}

TEST(Listing, OfARunThatEndedNormallyIsReadWhole) {
  const TListing listing = ReadText(WholeListing());
  EXPECT_EQ(listing.File.State, TRecordState::Complete);
  EXPECT_EQ(listing.File.Version, TExecutableVersion::Version22);
  EXPECT_EQ(listing.File.PrintedVersion, "2.2");
  EXPECT_EQ(listing.File.Why, "");

  const TInputEcho& echo = listing.Echo;
  EXPECT_EQ(echo.NN, 12);
  EXPECT_EQ(echo.NE, 5);
  EXPECT_EQ(echo.NPBC, 2);
  EXPECT_EQ(echo.NUBC, 1);
  EXPECT_EQ(echo.NSOP, 1);
  EXPECT_EQ(echo.NSOU, 0);
  // An ASSERT, because the lines below dereference both factors.
  ASSERT_TRUE(echo.GNUP && echo.GNUU);
  EXPECT_EQ(echo.GNUP->Value, 0.1);
  // The digits are counted as printed: 1.0000E-01 has five, although its value is just 0.1. Text()
  // gives back the printed form, so trailing zeros survive.
  EXPECT_EQ(echo.GNUP->SignificantDigits, 5);
  EXPECT_EQ(echo.GNUU->Text(), "1.0000E+00");
  EXPECT_EQ(echo.ITRMAX, 1);
  // The echo has a single line for P and U together, and both fields are filled from it.
  EXPECT_EQ(echo.CSOLVP, "DIRECT");
  EXPECT_EQ(echo.CSOLVU, "DIRECT");

  // Two rows and no more: the node table and the fluid source table before it have rows that look
  // alike. The size is asserted first because the rows are indexed below.
  ASSERT_EQ(echo.Pressures.Rows.size(), 2u);
  EXPECT_TRUE(echo.Pressures.Complete);
  EXPECT_EQ(echo.Pressures.Rows[0].Node, 1);
  EXPECT_TRUE(echo.Pressures.Rows[0].HasValues);
  EXPECT_EQ(echo.Pressures.Rows[0].Pressure.Value, 5000.0);
  // One digit before the point and thirteen after it.
  EXPECT_EQ(echo.Pressures.Rows[0].Pressure.SignificantDigits, 14);
  EXPECT_EQ(echo.Pressures.Rows[1].Pressure.Text(), "2.5000000000000E+03");
  EXPECT_EQ(echo.Pressures.Rows[1].InflowValue.Value, 0.0357);
  ASSERT_EQ(echo.Concentrations.Rows.size(), 1u);
  EXPECT_TRUE(echo.Concentrations.Complete);
  EXPECT_EQ(echo.Concentrations.Rows[0].Node, 5);
  EXPECT_EQ(echo.Concentrations.Rows[0].Value.Value, 1.0);

  // Nothing in the echo is needed for this: the energy test uses the same echo and gets Energy, so
  // the kind follows from the budgets printed.
  EXPECT_EQ(listing.Transport, TTransportKind::Solute);
  EXPECT_EQ(listing.RestartStep, std::nullopt);
  ASSERT_EQ(listing.Steps.size(), 2u);
  const TListedStep& first = listing.Steps[0];
  EXPECT_EQ(first.Step, 1);
  EXPECT_EQ(first.Pressure.Outcome, TSolveOutcome::Direct);
  EXPECT_EQ(first.Transport.Outcome, TSolveOutcome::Direct);
  // A non-iterative run prints no line on its outer iterations. That is NotPrinted, and it doesn't
  // make the step a failed one.
  EXPECT_EQ(first.NonLinearity, TIterationOutcome::NotPrinted);
  EXPECT_FALSE(first.Failed());
  EXPECT_EQ(first.Fluid.State, TBudgetState::Percent);
  EXPECT_EQ(first.Fluid.Percent, 3.1449467E-10);
  // The sign is kept. Steps hold the error as printed even under the note box; only the search for
  // the worst one leaves it out.
  EXPECT_EQ(first.SoluteEnergy.Percent, -1.9432324E+02);
  EXPECT_TRUE(first.FirstStepNote);
  EXPECT_EQ(listing.Steps[1].Step, 5);
  // The note marks the step it is printed in and must not carry over to the next.
  EXPECT_FALSE(listing.Steps[1].FirstStepNote);

  // The worst is the largest in size, whatever its sign: 3.1449467E-10 at step 1 beats
  // -2.9977823E-11 at step 5.
  const std::optional<TWorstBalance> fluid = WorstFluidBalance(listing);
  ASSERT_TRUE(fluid);
  EXPECT_EQ(fluid->RelativeErrorPercent, 3.1449467E-10);
  EXPECT_EQ(fluid->TimeStep, 1);
  // Step 1's -194 % stands under its note box: it means nothing, and is left out.
  const std::optional<TWorstBalance> solute = WorstSoluteEnergyBalance(listing);
  ASSERT_TRUE(solute);
  EXPECT_EQ(solute->RelativeErrorPercent, 1.7835072);
  EXPECT_EQ(solute->TimeStep, 5);
}

TEST(Listing, OfAThreeZeroExecutableHasNoFactorsAndItsOwnBudgetWords) {
  TEchoText echo;
  // With both lines gone the factors must be nullopt, not zero, while the rest of the echo is read
  // as before.
  echo.Factors = "";
  TStepText step;
  // Both labels differ from those of 2.2, "GROUNDWATER" for "FLUID" and "GW SOLUTE" for "SOLUTE",
  // so the budgets must be recognised under either wording. The value columns stay the same.
  step.Fluid = Relative("RELATIVE GROUNDWATER MASS BALANCE ERROR [ 100*(S - F)/A ]",
                        Percent("-1.9906608E+02"));
  step.Solute = Relative("RELATIVE GW SOLUTE MASS BALANCE ERROR [ 100*(S - P - F)/A ]",
                         Percent("4.4000000E-02"));
  const TListing listing =
      ReadText(Banner("3.0") + echo.Text() + step.Text() + std::string(Completed));
  EXPECT_EQ(listing.File.Version, TExecutableVersion::Version30);
  EXPECT_EQ(listing.Echo.GNUP, std::nullopt);
  EXPECT_EQ(listing.Echo.GNUU, std::nullopt);
  EXPECT_EQ(listing.Echo.NN, 12);
  ASSERT_EQ(listing.Steps.size(), 1u);
  EXPECT_EQ(listing.Steps[0].Fluid.Percent, -199.06608);
  EXPECT_EQ(listing.Steps[0].SoluteEnergy.Percent, 0.044);
}

TEST(Listing, NamesTheExecutablesItKnowsAndKeepsTheTextOfOthers) {
  EXPECT_EQ(ReadText(Banner("4.0")).File.Version, TExecutableVersion::Version40);
  // A version without a value of its own gives Unknown, but the printed text is kept, so the two
  // fields together tell an unfamiliar executable from a banner that wasn't found.
  const TListing other = ReadText(Banner("2.1"));
  EXPECT_EQ(other.File.Version, TExecutableVersion::Unknown);
  EXPECT_EQ(other.File.PrintedVersion, "2.1");
  // The banner's line 41 only: the same words elsewhere name nothing.
  const TListing moved = ReadText("\n" + Banner("3.0"));
  EXPECT_EQ(moved.File.Version, TExecutableVersion::Unknown);
  EXPECT_EQ(moved.File.PrintedVersion, "");
}

TEST(Listing, OfAnEnergyRunReadsItsEnergyBudget) {
  TStepText step;
  // Drops the solute budget so that the energy budget, added by hand after the step's text, is the
  // only transport budget of step 1.
  step.Solute = "";
  const std::string energy =
      "\n\n           E N E R G Y   B U D G E T      AFTER TIME STEP        1,   IN "
      "(ENERGY/SECOND)\n\n" +
      Relative("RELATIVE ENERGY BALANCE ERROR [ 100*(S - P - F)/A ]", Percent("5.8000000E+00"));
  const TListing listing = ReadText(Banner("2.2") + TEchoText().Text() + step.Text() + energy);
  EXPECT_EQ(listing.Transport, TTransportKind::Energy);
  ASSERT_EQ(listing.Steps.size(), 1u);
  // Energy and solute share one field; Transport tells which of the two it holds.
  EXPECT_EQ(listing.Steps[0].SoluteEnergy.Percent, 5.8);
  EXPECT_EQ(listing.Steps[0].Fluid.Percent, 3.1449467E-10);
}

TEST(Listing, SkipsBudgetsThatPrintUndefined) {
  TStepText first;
  // Both budgets of the first step are undefined, with no unit after the word.
  first.Fluid = Relative(FluidLabel22, Undefined);
  first.Solute = Relative(SoluteLabel22, Undefined);
  TStepText second;
  second.Step = 2;
  second.Fluid = Relative(FluidLabel22, Percent("2.0000000E-11"));
  // Here the unit does follow the word. It is still Undefined, so the unit alone doesn't make a
  // percentage.
  second.Solute = Relative(SoluteLabel22, "  UNDEFINED (PERCENT)");
  const TListing listing =
      ReadText(Banner("2.2") + TEchoText().Text() + first.Text() + second.Text());
  ASSERT_EQ(listing.Steps.size(), 2u);
  EXPECT_EQ(listing.Steps[0].Fluid.State, TBudgetState::Undefined);
  EXPECT_EQ(listing.Steps[0].SoluteEnergy.State, TBudgetState::Undefined);
  EXPECT_EQ(listing.Steps[1].SoluteEnergy.State, TBudgetState::Undefined);
  const std::optional<TWorstBalance> fluid = WorstFluidBalance(listing);
  ASSERT_TRUE(fluid);
  // Step 1 has no number to compare, so step 2 wins although its error is tiny.
  EXPECT_EQ(fluid->TimeStep, 2);
  EXPECT_EQ(fluid->RelativeErrorPercent, 2e-11);
  // With every solute budget undefined there is no worst one: the result is nullopt, not zero.
  EXPECT_EQ(WorstSoluteEnergyBalance(listing), std::nullopt);
}

TEST(Listing, NamesAStepWhoseOuterIterationsDidNotConverge) {
  TEchoText echo;
  // The first line replaces the non-iterative one and gives ITRMAX its 5. The two criteria below
  // it have the same layout of a number and a label, and must not be taken for the count.
  echo.Iterations =
      "                           5     MAXIMUM NUMBER OF ITERATIONS PER TIME STEP\n"
      "                  1.0000E+00     ABSOLUTE CONVERGENCE CRITERION FOR FLOW SOLUTION\n"
      "                  1.0000E-06     ABSOLUTE CONVERGENCE CRITERION FOR TRANSPORT SOLUTION\n";
  TStepText first;
  first.Solves =
      "           NON-LINEARITY ITERATIONS CONVERGED AFTER     3 ITERATIONS\n"
      "           MAXIMUM P CHANGE FROM PREVIOUS ITERATION    2.28510E-01 AT NODE        50\n" +
      std::string(DirectSolves);
  TStepText stopped;
  stopped.Step = 4;
  // "N O T" is spaced out and the words "CONVERGED AFTER" still follow it, so a search for those
  // words alone would take this step for a converged one.
  stopped.Solves =
      "           NON-LINEARITY ITERATIONS  N O T  CONVERGED AFTER     5 ITERATIONS\n"
      "           MAXIMUM P CHANGE FROM PREVIOUS ITERATION    1.31406E+00 AT NODE        50\n" +
      std::string(DirectSolves);
  // The restart message stands between the last step and the box. It must neither end the listing
  // nor hide the box that makes it StoppedOnError.
  const TListing listing =
      ReadText(Banner("2.2") + echo.Text() + first.Text() + stopped.Text() +
               "\n           *** LAST SOLUTION HAS BEEN STORED IN THE RESTART DATA FILE ***\n" +
               std::string(ClosingBox));
  EXPECT_EQ(listing.File.State, TRecordState::StoppedOnError);
  EXPECT_EQ(listing.Echo.ITRMAX, 5);
  ASSERT_EQ(listing.Steps.size(), 2u);
  EXPECT_EQ(listing.Steps[0].NonLinearity, TIterationOutcome::Converged);
  EXPECT_EQ(listing.Steps[0].NonLinearityIterations, 3);
  EXPECT_FALSE(listing.Steps[0].Failed());
  EXPECT_EQ(listing.Steps[1].Step, 4);
  EXPECT_EQ(listing.Steps[1].NonLinearity, TIterationOutcome::NotConverged);
  EXPECT_EQ(listing.Steps[1].NonLinearityIterations, 5);
  EXPECT_TRUE(listing.Steps[1].Failed());
  // Its budget looks fine, and is read as it stands: only the iterations tell.
  EXPECT_EQ(listing.Steps[1].Fluid.State, TBudgetState::Percent);
}

TEST(Listing, NamesAStepWhoseMatrixSolverFailed) {
  TStepText converged;
  // Iterative solver lines instead of the direct ones. Each gives a count and an estimated error,
  // and the P and U lines are kept apart: 12 iterations for one, 3 for the other.
  converged.Solves =
      "           P-SOLUTION CONVERGED AFTER    12 MATRIX SOLVER ITERATIONS; ESTIMATED ERROR    "
      "1.01255E-13\n"
      "           U-SOLUTION CONVERGED AFTER     3 MATRIX SOLVER ITERATIONS; ESTIMATED ERROR    "
      "3.70311E-13\n";
  TStepText failed;
  failed.Step = 2;
  // Only the P solve fails, and its word is spaced out as well. Zero iterations is a real count
  // here, printed by the model.
  failed.Solves =
      "           P-SOLUTION  F A I L E D  AFTER     0 MATRIX SOLVER ITERATIONS; ESTIMATED ERROR "
      "   2.43678E-02\n"
      "           U-SOLUTION CONVERGED AFTER     3 MATRIX SOLVER ITERATIONS; ESTIMATED ERROR    "
      "2.30269E-13\n";
  failed.Fluid = Relative(FluidLabel22, Percent("-2.0000000E+02"));
  const TListing listing = ReadText(Banner("2.2") + TEchoText().Text() + converged.Text() +
                                    failed.Text() + std::string(ClosingBox));
  EXPECT_EQ(listing.File.State, TRecordState::StoppedOnError);
  ASSERT_EQ(listing.Steps.size(), 2u);
  const TListedStep& first = listing.Steps[0];
  EXPECT_EQ(first.Pressure.Outcome, TSolveOutcome::Converged);
  EXPECT_EQ(first.Pressure.Iterations, 12);
  EXPECT_EQ(first.Pressure.EstimatedError, 1.01255E-13);
  EXPECT_EQ(first.Transport.Iterations, 3);
  EXPECT_FALSE(first.Failed());
  const TListedStep& second = listing.Steps[1];
  EXPECT_EQ(second.Pressure.Outcome, TSolveOutcome::Failed);
  EXPECT_EQ(second.Pressure.Iterations, 0);
  EXPECT_EQ(second.Pressure.EstimatedError, 2.43678E-02);
  EXPECT_EQ(second.Transport.Outcome, TSolveOutcome::Converged);
  // One failed solve is enough to fail the step, even though the U solve converged.
  EXPECT_TRUE(second.Failed());
  const std::optional<TWorstBalance> fluid = WorstFluidBalance(listing);
  ASSERT_TRUE(fluid);
  // A failed step still counts in the search for the worst balance: -200 % beats step 1's 3.1E-10,
  // and its sign is kept.
  EXPECT_EQ(fluid->RelativeErrorPercent, -200.0);
  EXPECT_EQ(fluid->TimeStep, 2);
}

TEST(Listing, OfARunStoppedOnAnInputErrorEndsInsideItsEcho) {
  // The INP-6-2 run's listing ends after the heading of the dataset being read.
  const TListing listing =
      ReadText(Banner("2.2") +
               Heading("S I M U L A T I O N   C O N T R O L   N U M B E R S") +
               Count(12, "NUMBER OF NODES IN FINITE-ELEMENT MESH") +
               Heading("T E M P O R A L   C O N T R O L   A N D   S O L U T I O N   C Y C L I N G "
                       "  D A T A") +
               std::string(ClosingBox));
  EXPECT_EQ(listing.File.State, TRecordState::StoppedOnError);
  EXPECT_EQ(listing.File.Version, TExecutableVersion::Version22);
  EXPECT_EQ(listing.Echo.NN, 12);
  // The box comes before the element count is printed, so NE stays nullopt while NN, printed
  // earlier, is kept.
  EXPECT_EQ(listing.Echo.NE, std::nullopt);
  EXPECT_EQ(listing.Echo.GNUP, std::nullopt);
  EXPECT_TRUE(listing.Steps.empty());
}

TEST(Listing, OfAWarmStartSaysItsRestartStep) {
  TStepText step;
  step.Step = 9;
  // The two warm start lines go after the initial conditions heading that ends the echo, and
  // before the first step. The number sits on the second line: step 8 was saved, so the first step
  // printed here is 9.
  const TListing listing = ReadText(
      Banner("2.2") + TEchoText().Text() +
      "           INITIAL CONDITIONS RETRIEVED FROM A RESTART FILE (WARM START)\n"
      "           THAT WAS SAVED AT THE END OF TIME STEP        8 OF THE ORIGINAL SIMULATION.\n" +
      step.Text() + std::string(Completed));
  EXPECT_EQ(listing.RestartStep, 8);
  ASSERT_EQ(listing.Steps.size(), 1u);
  EXPECT_EQ(listing.Steps[0].Step, 9);
}

TEST(Listing, OfSteadyFlowHasTheFluidBudgetAtStepZeroAndTheSoluteOnesAfter) {
  TStepText steady;
  // Steady flow is solved once, as step 0, with a P line and a fluid budget only. The transport
  // step after it has just a U line and a solute budget, so each step lacks what the other has.
  steady.Step = 0;
  steady.Solves = "           P-SOLUTION COMPUTED USING DIRECT SOLVER\n";
  steady.Solute = "";
  TStepText transport;
  transport.Solves = "           U-SOLUTION COMPUTED USING DIRECT SOLVER\n";
  transport.Fluid = "";
  const TListing listing = ReadText(Banner("2.2") + TEchoText().Text() + steady.Text() +
                                    transport.Text() + std::string(Completed));
  ASSERT_EQ(listing.Steps.size(), 2u);
  EXPECT_EQ(listing.Steps[0].Step, 0);
  EXPECT_EQ(listing.Steps[0].Fluid.State, TBudgetState::Percent);
  EXPECT_EQ(listing.Steps[0].SoluteEnergy.State, TBudgetState::NotPrinted);
  EXPECT_EQ(listing.Steps[0].Transport.Outcome, TSolveOutcome::NotPrinted);
  EXPECT_EQ(listing.Steps[1].Fluid.State, TBudgetState::NotPrinted);
  EXPECT_EQ(listing.Steps[1].Pressure.Outcome, TSolveOutcome::NotPrinted);
  EXPECT_EQ(listing.Steps[1].Transport.Outcome, TSolveOutcome::Direct);
  // Step 0 is a step like the others and can hold the worst balance.
  EXPECT_EQ(WorstFluidBalance(listing)->TimeStep, 0);
  EXPECT_EQ(WorstSoluteEnergyBalance(listing)->TimeStep, 1);
}

TEST(Listing, KeepsUserCodeNodesAndRefusesATableOfAnotherShape) {
  TEchoText userCode;
  // The second row is a negative node number standing alone, with no default values after it.
  userCode.PressureRows =
      "               1       5.0000000000000E+03       0.0000000000000E+00\n"
      "              -2\n";
  const TInputEcho echo = ReadText(Banner("2.2") + userCode.Text()).Echo;
  ASSERT_EQ(echo.Pressures.Rows.size(), 2u);
  // The sign is kept in Node and HasValues is false. Such a row is a proper one, so the table
  // still counts as complete.
  EXPECT_EQ(echo.Pressures.Rows[1].Node, -2);
  EXPECT_FALSE(echo.Pressures.Rows[1].HasValues);
  EXPECT_TRUE(echo.Pressures.Complete);

  TEchoText odd;
  // The second row has a pressure but no concentration, so it has neither of the two accepted
  // shapes.
  odd.PressureRows =
      "               1       5.0000000000000E+03       0.0000000000000E+00\n"
      "               2       2.5000000000000E+03\n";
  const TInputEcho oddEcho = ReadText(Banner("2.2") + odd.Text()).Echo;
  // The good row before the odd one is kept and the table is marked incomplete. The damage stays
  // within it: the concentration table after it is read whole.
  EXPECT_EQ(oddEcho.Pressures.Rows.size(), 1u);
  EXPECT_FALSE(oddEcho.Pressures.Complete);
  EXPECT_TRUE(oddEcho.Concentrations.Complete);
}

// A listing cut right after the first (or the last) place that holds Until.
struct TCutCase {
  // May hold spaces and apostrophes, unlike the names in other suites, because SentenceName turns
  // it into a test name.
  const char* Name;
  // The text is kept up to and including Until, so the cut falls right behind its last character.
  const char* Until;
  // True cuts at the last match, which for text that both steps print means step 5 instead of step
  // 1.
  bool Last;
  TExecutableVersion Version;
  std::optional<int32_t> NN;
  std::size_t PressureRows;
  bool PressuresComplete;
  // The number of steps expected in the cut listing. When it is 0 the two budget states below are
  // not looked at.
  std::size_t Steps;
  // The last step's budgets as the cut leaves them.
  TBudgetState LastFluid;
  TBudgetState LastSolute;
};
void PrintTo(const TCutCase& Case, std::ostream* Out) { *Out << Case.Name; }

class CutListings : public ::testing::TestWithParam<TCutCase> {};

TEST_P(CutListings, GiveWhatCameBeforeTheCutAndSaySo) {
  const TCutCase& c = GetParam();
  const std::string whole = WholeListing();
  // An empty Until is found at position 0, which leaves an empty listing.
  const std::size_t at = c.Last ? whole.rfind(c.Until) : whole.find(c.Until);
  // Stops the case when its text isn't in the listing, for example after the wording of a step has
  // been changed, as the substr below needs a real position.
  ASSERT_NE(at, std::string::npos) << c.Until;
  const TListing listing = ReadText(whole.substr(0, at + std::string_view(c.Until).size()));
  EXPECT_EQ(listing.File.State, TRecordState::CutShort);
  // A cut isn't a failure to read, so Why stays empty and the state alone reports it.
  EXPECT_EQ(listing.File.Why, "");
  EXPECT_EQ(listing.File.Version, c.Version);
  EXPECT_EQ(listing.Echo.NN, c.NN);
  EXPECT_EQ(listing.Echo.Pressures.Rows.size(), c.PressureRows);
  EXPECT_EQ(listing.Echo.Pressures.Complete, c.PressuresComplete);
  ASSERT_EQ(listing.Steps.size(), c.Steps);
  // Without steps there is no last one, and back() on an empty vector is undefined.
  if (c.Steps == 0) return;
  EXPECT_EQ(listing.Steps.back().Fluid.State, c.LastFluid);
  EXPECT_EQ(listing.Steps.back().SoluteEnergy.State, c.LastSolute);
}

// Short names that keep each case of the table below to two or three lines. Absent means that no
// budget was read, Read that its percentage was.
constexpr auto V22 = TExecutableVersion::Version22;
constexpr auto Unknown = TExecutableVersion::Unknown;
constexpr auto Absent = TBudgetState::NotPrinted;
constexpr auto Read = TBudgetState::Percent;

// The cases move down the listing. A value cut short must not pass for a whole one: "3.1449467E-1"
// is a valid number but not the printed one, so the budget stays NotPrinted until "(PERCENT)" is
// complete. Likewise the half-printed second pressure leaves one row. With both rows whole, the
// table is still incomplete, because nothing after them shows that it has ended. In the last two
// cases everything has been read, yet the state remains CutShort for want of the full closing
// line.
INSTANTIATE_TEST_SUITE_P(
    Places, CutListings,
    ::testing::Values(
        TCutCase{"an empty file", "", false, Unknown, std::nullopt, 0, false, 0, Absent, Absent},
        TCutCase{"inside the banner's version line", "-HALVO VERSION 2.", false, Unknown,
                 std::nullopt, 0, false, 0, Absent, Absent},
        TCutCase{"after the banner's version line", "-HALVO VERSION 2.2-\n", false, V22,
                 std::nullopt, 0, false, 0, Absent, Absent},
        TCutCase{"inside a specified pressure's value",
                 "2.5000000000000E+03       3.5700000000000E-0", false, V22, 12, 1, false, 0,
                 Absent, Absent},
        TCutCase{"after the last specified pressure",
                 "2.5000000000000E+03       3.5700000000000E-02\n", false, V22, 12, 2, false, 0,
                 Absent, Absent},
        TCutCase{"inside the first step's number", "RESULTS FOR TIME STEP       ", false, V22,
                 12, 2, true, 0, Absent, Absent},
        TCutCase{"inside a fluid mass balance error", "3.1449467E-1", false, V22, 12, 2, true, 1,
                 Absent, Absent},
        TCutCase{"before the unit of a fluid mass balance error", "3.1449467E-10 (PERCENT",
                 false, V22, 12, 2, true, 1, Absent, Absent},
        TCutCase{"between the last step's budgets",
                 "                          2            1.9352645E-02\n", true, V22, 12, 2, true,
                 2, Read, Absent},
        TCutCase{"just before the closing line", "5.6980067E-03\n", true, V22, 12, 2, true, 2,
                 Read, Read},
        TCutCase{"inside the closing line", "SIMULATION TERMINATED AT COMPLETION OF TIME", true,
                 V22, 12, 2, true, 2, Read, Read}),
    [](const ::testing::TestParamInfo<TCutCase>& info) { return SentenceName(info.param.Name); });

TEST(Listing, ThatIsMissingSaysWhy) {
  TTempDir dir;
  const std::string path = (dir.Path() / "absent.lst").string();
  const TListing listing = ReadListing(path);
  EXPECT_EQ(listing.File.State, TRecordState::Missing);
  // Path is the path as it was passed, while Why names only the file and adds the system's reason.
  EXPECT_EQ(listing.File.Path, path);
  EXPECT_EQ(listing.File.Why, "absent.lst: the file cannot be opened (No such file or directory)");
  EXPECT_TRUE(listing.Steps.empty());
  // With no steps there is nothing to compare, so the result is nullopt.
  EXPECT_EQ(WorstFluidBalance(listing), std::nullopt);
}

TEST(Listing, ThatIsAFolderIsMissing) {
  TTempDir dir;
  // On Linux a folder can be opened for reading and only the read fails, so a successful open
  // doesn't prove that there is a file. The folder must come out as Missing, with its own reason,
  // and not as an empty listing that was cut short.
  std::filesystem::create_directory(dir.Path() / "run.lst");
  const TListing listing = ReadListing((dir.Path() / "run.lst").string());
  EXPECT_EQ(listing.File.State, TRecordState::Missing);
  EXPECT_EQ(listing.File.Why, "run.lst: the file cannot be opened (Is a directory)");
}

}  // namespace
}  // namespace zelvane::reader
