// The summary as the run's witness, on small summaries written here in the model's own layout:
// the executable, the last step started, failed solves, and the error box with its code and
// text, for runs that ended, stopped on an error, stopped while reading their input, or were
// cut short.
#include "run/record/run_summary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_files.h"

namespace zelvane::reader {
namespace {

using zelvane::testing::TTempDir;

// The heading the reader takes the version from, with Version as the one part that varies. It ends
// in a blank line, so a step or an error box can be appended directly.
std::string Banner(std::string_view Version) {
  std::string version = "Version " + std::string(Version);
  // "Version 2.2" has 11 characters and gets five spaces; a text longer than 16 would be cut.
  version.resize(16, ' ');
  return "\n          =====================================================\n\n"
         "                          H    A    L    V    O\n\n" +
         std::string(31, ' ') + version +
         "\n\n          =====================================================\n\n"
         " bcs-step-list: STEP LIST .bcs, changes at steps 3 (not printed) and 10\n"
         " 2-D cross-section 9 x 5 nodes, transient flow and transport\n\n";
}

// One step's output: the step line, then Solves as given. The default solves only start, with no
// line on convergence or failure, so a test about solver results passes its own text. Solves must
// end its own last line, because the next step follows directly.
std::string Step(int Step, int Last, std::string_view Solves =
                                         "       Starting P-solution using DIRECT solver ...\n"
                                         "       Starting U-solution using DIRECT solver ...\n") {
  // The line takes 80 characters while both numbers fit their eight columns, and 86 with the
  // widest int, so it is never truncated here. The elapsed time is fixed text, the same for each
  // step.
  char line[120];
  std::snprintf(line, sizeof line,
                " TIME STEP %8d OF %8d;   ELAPSED TIME:  6.0000E+01 OF  9.0000E+02 [s]\n", Step,
                Last);
  return line + std::string(Solves);
}

constexpr std::string_view Ended = "\n S I M U L A T I O N   E N D E D\n\n";

// The model's error box: its kind centred in the head, then the description, the explanation,
// the general note and the closing box.
std::string ErrorBox(std::string_view Title, std::string_view Description,
                     std::string_view Explanation) {
  // An odd remainder goes to the right: "CONVERGENCE ERROR" has 17 characters, so (38 - 17) / 2 =
  // 10 spaces stand before it and 11 after. Title must not exceed 38 characters; the unsigned
  // difference would wrap and replace would throw.
  std::string middle(38, ' ');
  middle.replace((38 - Title.size()) / 2, Title.size(), Title);
  // Description and Explanation bring their own final newline; the newline before the next heading
  // then makes the blank line between the parts.
  return "\n +--------+--------------------------------------+--------+\n"
         " | \\\\  // |--------------------------------------| \\\\  // |\n"
         " |  \\\\//  |                                      |  \\\\//  |\n"
         " |   //   |" + middle + "|   //   |\n"
         " |  //\\\\  |                                      |  //\\\\  |\n"
         " | //  \\\\ |--------------------------------------| //  \\\\ |\n"
         " +--------+--------------------------------------+--------+\n\n"
         " DESCRIPTION\n\n" + std::string(Description) + "\n EXPLANATION\n\n" +
         std::string(Explanation) +
         "\n GENERAL NOTE\n\n"
         "    If the dataset for which HALVO has reported an error\n"
         "    appears to be correct, check the preceding lines\n"
         "    for missing data or extraneous characters.\n\n"
         " +--------------------------------------------------------+\n"
         " |                                                        |\n"
         " |   ********   RUN TERMINATED DUE TO ERROR   *********   |\n"
         " |                                                        |\n"
         " +--------------------------------------------------------+\n";
}

// The summary is returned by value, and the tests look at it after the temporary directory's
// object is gone.
TRunSummary ReadText(std::string_view Text) {
  TTempDir dir;
  return ReadRunSummary(dir.Write("run.smy", Text));
}

// The closing line after step 15 is what separates this run from one cut short: reaching the last
// step is not the same as ending.
TEST(Summary, OfARunThatEndedNormally) {
  std::string text = Banner("2.2");
  for (int step = 1; step <= 15; ++step) text += Step(step, 15);
  const TRunSummary summary = ReadText(text + std::string(Ended));
  EXPECT_EQ(summary.File.State, TRecordState::Complete);
  EXPECT_EQ(summary.File.Version, TExecutableVersion::Version22);
  EXPECT_EQ(summary.File.PrintedVersion, "2.2");
  EXPECT_EQ(summary.LastStepStarted, 15);
  EXPECT_EQ(summary.LastStep, 15);
  EXPECT_TRUE(summary.FailedSolves.empty());
  EXPECT_EQ(summary.ErrorBox, std::nullopt);
}

// No banner and no step line come before the box, so the version is Unknown and the last step is
// absent rather than 0.
TEST(Summary, OfARunStoppedWhileReadingItsInputHasOnlyTheBox) {
  const TRunSummary summary = ReadText(ErrorBox(
      "INPUT DATA ERROR",
      "    Error code:  INP-6-2                                 \n"
      "    File:        bcs-step-list.inp                       \n"
      "    Dataset(s):  6                                       \n\n"
      "    Neither NPCYC nor NUCYC is set to 1.                                  \n",
      "    In dataset 6 of the main input file, either NPCYC or                  \n"
      "    NUCYC (or both) must be set to 1.                                     \n"));
  EXPECT_EQ(summary.File.State, TRecordState::StoppedOnError);
  EXPECT_EQ(summary.File.Version, TExecutableVersion::Unknown);
  EXPECT_EQ(summary.LastStepStarted, std::nullopt);
  // An assertion that ends the test here, because the lines below dereference the optional.
  ASSERT_TRUE(summary.ErrorBox);
  EXPECT_EQ(summary.ErrorBox->Title, "INPUT DATA ERROR");
  EXPECT_EQ(summary.ErrorBox->Code, "INP-6-2");
  // The code line is taken out of the description, blank lines are dropped and the padding at the
  // end of each line is trimmed. Spaces inside a line stay as written, as after "File:".
  EXPECT_EQ(summary.ErrorBox->Description,
            (std::vector<std::string>{"File:        bcs-step-list.inp", "Dataset(s):  6",
                                      "Neither NPCYC nor NUCYC is set to 1."}));
  // The explanation is running text, so its wrapped lines are joined by single spaces into one
  // string, where the description keeps one entry per line.
  EXPECT_EQ(summary.ErrorBox->Explanation,
            "In dataset 6 of the main input file, either NPCYC or NUCYC (or both) must be set "
            "to 1.");
}

TEST(Summary, OfARunStoppedOnATimeDependentFileQuotesItsCode) {
  const TRunSummary summary = ReadText(
      Banner("3.0") +
      ErrorBox("FORTRAN READ ERROR",
               "    Error code:  REA-BCS-2                               \n"
               "    File:        bcs-step-list.bcs                       \n"
               "    Time step:   3           \n"
               "    Identifier:  unknown\n"
               "    Dataset:     2  \n\n"
               "    Error status flag.....IOSTAT =    -1\n",
               "    The record could not be read.\n"));
  EXPECT_EQ(summary.File.State, TRecordState::StoppedOnError);
  EXPECT_EQ(summary.File.Version, TExecutableVersion::Version30);
  ASSERT_TRUE(summary.ErrorBox);
  EXPECT_EQ(summary.ErrorBox->Title, "FORTRAN READ ERROR");
  EXPECT_EQ(summary.ErrorBox->Code, "REA-BCS-2");
  // File, time step, identifier, dataset and status flag: five lines, with the code counted apart.
  EXPECT_EQ(summary.ErrorBox->Description.size(), 5u);
  EXPECT_EQ(summary.ErrorBox->Description.back(), "Error status flag.....IOSTAT =    -1");
}

// Step 1 converges, and in step 2 the pressure fails while the following U-solution converges, so
// exactly one failure is expected. The FAILED line carries no step number; the 2 has to come from
// the step line above it.
TEST(Summary, OfAFailedSolveNamesItsStepAndTheSolverBox) {
  const TRunSummary summary = ReadText(
      Banner("2.2") +
      Step(1, 15,
           "       Starting P-solution using CG solver ...\n"
           "       Solver Iteration   Error Estimate\n"
           "                      0    1.6518444E-02\n"
           "       P-solution converged in    12 solver iterations  (Error ~  1.0E-13)\n") +
      Step(2, 15,
           "       Starting P-solution using CG solver ...\n"
           "       P-solution FAILED after     0 solver iterations  (Error ~  2.4E-02)\n"
           "       Starting U-solution using GMRES solver ...\n"
           "       U-solution converged in     3 solver iterations  (Error ~  2.3E-13)\n") +
      ErrorBox("MATRIX SOLVER ERROR",
               "    Error code:  SOL-1                                   \n"
               "    Solver:      CG\n\n"
               "    Error flag..........IERR =   4\n",
               "    The solver failed.\n"));
  EXPECT_EQ(summary.File.State, TRecordState::StoppedOnError);
  EXPECT_EQ(summary.LastStepStarted, 2);
  ASSERT_EQ(summary.FailedSolves.size(), 1u);
  EXPECT_EQ(summary.FailedSolves[0].Step, 2);
  EXPECT_EQ(summary.FailedSolves[0].Variable, TSolvedVariable::Pressure);
  ASSERT_TRUE(summary.ErrorBox);
  EXPECT_EQ(summary.ErrorBox->Code, "SOL-1");
  EXPECT_EQ(summary.ErrorBox->Title, "MATRIX SOLVER ERROR");
}

// Three spaces follow "Error code:" here and two in the other boxes, so the code cannot be read
// from a fixed column.
TEST(Summary, OfAConvergenceErrorReadsItsCodeAfterTheWiderLabel) {
  const TRunSummary summary = ReadText(
      Banner("2.2") + Step(1, 15) +
      ErrorBox("CONVERGENCE ERROR",
               "    Error code:   CON-1                                   \n"
               "    Unconverged:  pressure and concentration              \n",
               "    The iterations did not converge.\n"));
  ASSERT_TRUE(summary.ErrorBox);
  EXPECT_EQ(summary.ErrorBox->Code, "CON-1");
  EXPECT_EQ(summary.ErrorBox->Description,
            std::vector<std::string>{"Unconverged:  pressure and concentration"});
}

// Seven whole step lines give both numbers, 7 started of 15. The eighth must change neither: taken
// at its word, it would report step 8 of 1.
TEST(Summary, CutShortKeepsTheLastWholeStepLine) {
  std::string text = Banner("3.0");
  for (int step = 1; step <= 7; ++step) text += Step(step, 15);
  // Cut inside the next step's line: its number could read 1 for 15.
  text += " TIME STEP        8 OF       1";
  const TRunSummary summary = ReadText(text);
  EXPECT_EQ(summary.File.State, TRecordState::CutShort);
  EXPECT_EQ(summary.File.Version, TExecutableVersion::Version30);
  EXPECT_EQ(summary.LastStepStarted, 7);
  EXPECT_EQ(summary.LastStep, 15);

  // A steady-transport run writes the step line alone.
  const TRunSummary steady = ReadText(Banner("2.2") + " TIME STEP        1 OF        1\n");
  // This line has no semicolon or elapsed time after its last number. Its newline is what tells it
  // from the cut line above, which stops at the same place.
  EXPECT_EQ(steady.LastStepStarted, 1);
  EXPECT_EQ(steady.LastStep, 1);
}

// An empty file was opened and counts as cut short with 0 lines; a missing one has its own state
// and a reason.
TEST(Summary, ThatIsEmptyOrMissingSaysSo) {
  // A 2.2 run without an LST line leaves an empty summary.
  const TRunSummary empty = ReadText("");
  EXPECT_EQ(empty.File.State, TRecordState::CutShort);
  EXPECT_EQ(empty.File.Version, TExecutableVersion::Unknown);
  EXPECT_EQ(empty.File.Lines, 0);

  TTempDir dir;
  // The directory exists but nothing was written to it. The reason names the file without its
  // directory, which differs between runs, and quotes the system's own text for a missing file.
  const TRunSummary missing = ReadRunSummary((dir.Path() / "HALVO.SMY").string());
  EXPECT_EQ(missing.File.State, TRecordState::Missing);
  EXPECT_EQ(missing.File.Why, "HALVO.SMY: the file cannot be opened (No such file or directory)");
}

TEST(Summary, WhoseBoxIsCutKeepsWhatItHolds) {
  const std::string whole =
      Banner("2.2") + Step(1, 15) +
      ErrorBox("CONVERGENCE ERROR", "    Error code:   CON-1\n", "    Not converged.\n");
  // The cut falls just before the heading, so the head of the box, the code and the blank line
  // after it remain. The closing "RUN TERMINATED" box is lost, yet the head alone must be enough
  // for StoppedOnError.
  const TRunSummary summary = ReadText(whole.substr(0, whole.find(" EXPLANATION")));
  EXPECT_EQ(summary.File.State, TRecordState::StoppedOnError);
  ASSERT_TRUE(summary.ErrorBox);
  EXPECT_EQ(summary.ErrorBox->Title, "CONVERGENCE ERROR");
  EXPECT_EQ(summary.ErrorBox->Code, "CON-1");
  // A missing explanation is an empty string, not an absent value.
  EXPECT_EQ(summary.ErrorBox->Explanation, "");
}

}  // namespace
}  // namespace zelvane::reader
