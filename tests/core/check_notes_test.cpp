// What a check tells beyond its numbers: node files that compare nothing, node files cut
// short, time-dependent files left aside, and the order in which all of it is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "check_notes.h"
#include "check_run.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

using testing::Head2D;
using testing::Line2D;
using testing::Step;

// The table of time steps the model writes above the first block, listing steps 1 to Last.
std::string Table(int Last) {
  // The heading stands even when Last is 0; the loop then adds no row.
  std::string table =
      "##     Time steps                       [Printed? / Latest time step computed]\n";
  for (int step = 1; step <= Last; ++step) {
    const std::string n = std::to_string(step);
    // The step number fills three columns: the row's own step and, after each Y, the latest step
    // computed. The time is the same in each row, so rows differ by step number alone.
    table += "##" + testing::Right(n, 14) + "     6.000000E+01     Y" + testing::Right(n, 9) +
             "     Y" + testing::Right(n, 9) + "\n";
  }
  return table;
}

// The cases fill this struct by position, so the order of the fields matters. Trailing fields with
// a default can be left out, but reaching a late one such as PresNodeIndex means spelling out
// those before it.
struct TNotesCase {
  std::string Name;
  std::string NodeFile;
  std::vector<TCheckNote> Notes;
  bool CutShort = false;
  // Stays false when the sole entry is one the user's code sets: both lists then go uncompared,
  // yet there was no verdict to miss.
  bool NothingCompared = false;
  // Other files in the input file's folder.
  std::vector<std::string> Beside = {};
  // The steps whose blocks were compared.
  std::vector<int32_t> ComparedSteps = {};
  // Indexes count from 0, so index 1 is node 2, the second node line of a block.
  std::vector<TSpecConcNode> ConcNodes = {{1, 0.5}};
  // A negative index, such as -1 here or -2 in ConcNodes, marks an entry set by the user's own
  // code; it yields a NotCheckable note instead of a comparison.
  int32_t PresNodeIndex = 0;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const TNotesCase& Case, std::ostream* Out) { *Out << Case.Name; }

const std::string NoPressure = "no pressure value was compared";
const std::string NoConcentration = "no concentration/temperature value was compared";
TCheckNote ListNotCompared(std::string Text) { return {TNoteKind::ListNotCompared, std::move(Text)}; }
// Adds the fixed start of the note, so that a case states just the reason.
TCheckNote NothingCompared(std::string Why) {
  return {TNoteKind::NothingCompared, "nothing was compared: " + std::move(Why)};
}
TCheckNote CutShort(std::string Text) {
  return {TNoteKind::NodeFileCutShort, "the node file is cut short: " + std::move(Text)};
}

// Built when the tests run, after the support's globals they use.
std::vector<TNotesCase> NotesCases() {
  // Node 1 specifies pressure 100, node 2 concentration 0.5; both are met exactly.
  const std::string Whole = Line2D("100.", "0.") + Line2D("7.", "0.5");
  // A step is compared once both of its node lines are there: in TheLastBlockIsIncomplete step 2
  // holds one line of two, which leaves {1}. With Table(3) and whole blocks 1 and 2, no block is
  // broken off; the listed step 3 alone gives the cut away. The expected order is files not
  // followed, entries not checkable, lists not compared (pressure before concentration), then
  // nothing compared or cut short.
  return {
    {"AWholeRunTellsNothingMore", Head2D + Table(2) + Step("1") + Whole + Step("2") + Whole, {},
     false, false, {}, {1, 2}},
    {"AWholeLastLineWithoutALineEndIsNoCut",
     Head2D + Step("1") + Whole + Step("2") + Whole.substr(0, Whole.size() - 1), {}, false, false,
     {}, {1, 2}},
    {"AFileWithoutTimeStepsComparesNothing", Head2D,
     {ListNotCompared(NoPressure), ListNotCompared(NoConcentration),
      NothingCompared("the node file holds no time step")},
     false, true},
    {"OnlyTheInitialConditionsOfATransientRunCompareNothing", Head2D + Step("0") + Whole,
     {ListNotCompared(NoPressure), ListNotCompared(NoConcentration),
      NothingCompared(
          "the node file prints only the initial conditions of a transient run (time step 0)")},
     false, true},
    {"BlocksShorterThanTheModelNameTheFullest",
     Head2D + Step("1") + Line2D("100.", "0.") + Step("2") + Line2D("100.", "0."),
     {ListNotCompared(NoPressure), ListNotCompared(NoConcentration),
      NothingCompared(
          "no time step is complete (the fullest holds 1 of the input file's 2 node lines)")},
     false, true},
    {"EntriesSetByTheUsersCodeAloneAreNoVerdictToMiss", Head2D,
     {{TNoteKind::NotCheckable,
       "1 specified-pressure entry is set by the user's own code during the run and cannot be "
       "checked"},
      ListNotCompared(NoPressure), ListNotCompared(NoConcentration)},
     false, false, {}, {}, {}, -1},
    {"TheTableListsStepsBeyondTheLastBlock",
     Head2D + Table(3) + Step("1") + Whole + Step("2") + Whole,
     {CutShort("it ends after time step 2, so only the time steps up to 2 were compared; its "
               "table of time steps lists steps up to 3")},
     true, false, {}, {1, 2}},
    {"TheLastBlockIsIncomplete", Head2D + Step("1") + Whole + Step("2") + Line2D("100.", "0."),
     {CutShort("it ends inside time step 2, so only the time steps up to 1 were compared")},
     true, false, {}, {1}},
    // The cut line is the block's last node: taking it would complete the block with node 2's
    // value from step 1.
    {"ALastLineCutInsideTheLastNodeLeavesItsBlockUncompared",
     Head2D + Step("1") + Whole + Step("2") + Line2D("100.", "0.") + Line2D("9.", "0.9").substr(0, 46),
     {CutShort("it ends inside a line, so only the time steps up to 1 were compared")}, true,
     false, {}, {1}},
    {"TimeDependentFilesBesideWithoutAFileListAreNamed",
     Head2D + Step("1") + Whole,
     {{TNoteKind::FilesNotFollowed,
       "the folder holds A.BCS and b.bcs, but no file list names this input file: compared "
       "against the input file's values alone"}},
     false, false, {"b.bcs", "A.BCS", "c.bcs.txt"}, {1}},
    {"NotesKeepTheirOrder",
     Head2D + Table(2) + Step("1") + Line2D("100.", "0.") + Line2D("7.", "0.5"),
     {{TNoteKind::FilesNotFollowed,
       "the folder holds x.bcs, but no file list names this input file: compared against the "
       "input file's values alone"},
      {TNoteKind::NotCheckable,
       "1 specified-concentration/temperature entry is set by the user's own code during the "
       "run and cannot be checked"},
      ListNotCompared(NoConcentration),
      CutShort("it ends after time step 1, so only the time steps up to 1 were compared; its "
               "table of time steps lists steps up to 2")},
     true, false, {"x.bcs"}, {1}, {{-2, 0.}}},
  };
}

// Gives each case its own folder and puts the process's working directory back afterwards, so that
// a change to it during a run cannot reach the next test.
class CheckNotes : public ::testing::TestWithParam<TNotesCase> {
 protected:
  void SetUp() override { saved_ = std::filesystem::current_path(); }
  // Runs even after a failed ASSERT, and before dir_ is destroyed, so the process is back in its
  // old directory by the time the folder object goes away.
  void TearDown() override { std::filesystem::current_path(saved_); }

  // The boundary values come from the fake reader and the computed ones from the case's node file
  // text; the returned results hold the notes, flags and steps that the test compares.
  TCheckResults Run(const TNotesCase& c) {
    testing::TFakeReaderSetup setup;
    // Matches the two node lines of a whole block; a block with one line is therefore incomplete.
    setup.NodeCount = 2;
    setup.PresNodes = {{c.PresNodeIndex, 100., 0.}};
    setup.ConcNodes = c.ConcNodes;
    // Has to come before the check, which reads through the same shared fake reader; otherwise it
    // would see the setup of an earlier case.
    testing::ResetFakeReader(setup);
    // Empty files are enough, as the expected note speaks of their names alone. They must exist
    // before the check looks at the folder.
    for (const std::string& name : c.Beside) dir_.Write(name, "");
    const std::string nod = dir_.Write("model.nod", c.NodeFile);
    TCheckOptions options;
    options.Reader = &testing::FakeReader();
    // The test reads the compared steps back from results.Steps, so the per-step results are asked
    // for here.
    options.PerStep = true;
    // The input file can be empty because the fake reader supplies its values. It is written while
    // the arguments are evaluated, so it exists when the check starts.
    return RunBoundaryCheck(dir_.Write("model.inp", ""), nod, options);
  }

  testing::TTempDir dir_;
  std::filesystem::path saved_;
};

TEST_P(CheckNotes, TellWhatTheVerdictCovers) {
  const TNotesCase& c = GetParam();
  const TCheckResults results = Run(c);
  // Stops the test on a different number of notes; the loop below would otherwise index past the
  // end of results.Notes.
  ASSERT_EQ(results.Notes.size(), c.Notes.size());
  for (std::size_t i = 0; i < c.Notes.size(); ++i) {
    EXPECT_EQ(results.Notes[i].Kind, c.Notes[i].Kind) << "note " << i;
    EXPECT_EQ(results.Notes[i].Text, c.Notes[i].Text) << "note " << i;
  }
  EXPECT_EQ(results.NodeFileCutShort, c.CutShort);
  EXPECT_EQ(results.NothingCompared, c.NothingCompared);
  // Comparing whole vectors checks the order of the steps as well as which ones were compared, and
  // an empty list demands that none was.
  std::vector<int32_t> compared;
  for (const TStepExtremes& step : results.Steps) compared.push_back(step.TimeStep);
  EXPECT_EQ(compared, c.ComparedSteps);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CheckNotes, ::testing::ValuesIn(NotesCases()),
                         [](const auto& info) { return info.param.Name; });

// Each end is changed just where needed: "Done." already has its capital and full stop and comes
// back as it is, and an empty note gains no lone full stop.
TEST(NoteSentence, StartsUpperCaseAndEndsWithAFullStop) {
  EXPECT_EQ(NoteSentence("nothing was compared: x"), "Nothing was compared: x.");
  EXPECT_EQ(NoteSentence("Done."), "Done.");
  EXPECT_EQ(NoteSentence(""), "");
}

}  // namespace
}  // namespace zelvane
