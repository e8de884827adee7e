// The notes line and the notes box for checks that leave notes of every kind: small runs
// written here, the real runs beside the project, and kinds of notes the box does not know.
#include "notes_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "check_notes.h"
#include "compare_boundaries_presenter.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "recording_view.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane {
namespace {

using testing::FakeReader;
using testing::Head2D;
using testing::Line2D;
using testing::ResetFakeReader;
using testing::Step;
using testing::TFakeReaderSetup;
using testing::TRecordingView;

// The time steps of the four extremes, all found in the block of Step.
std::string AllAtStep(int Step) {
  // The parameter hides the Step helper named in the using declarations, so this is the number and
  // not a block of the node file.
  const std::string step = std::to_string(Step);
  // Both lists' relative extremes come first and the absolute ones last. Single line breaks keep
  // the rows one paragraph, as blank lines separate the notes.
  return "Max Relative Pressure Difference: time step " + step +
         "\nMin Relative Pressure Difference: time step " + step +
         "\nMax Relative Concentration/Temperature Difference: time step " + step +
         "\nMin Relative Concentration/Temperature Difference: time step " + step +
         "\nMax Absolute Pressure Difference: time step " + step +
         "\nMax Absolute Concentration/Temperature Difference: time step " + step;
}

struct TNotesCase {
  std::string Name;
  std::string NodeFile;
  // Files beside the input file.
  std::vector<std::string> Beside;
  // The first pressure entry's node index (negative: set by the user's own code).
  int32_t PresNodeIndex = 0;
  // The whole notes line, count included; empty when the check leaves no notes.
  std::string Line;
  // The whole text of the notes box. Empty means that no box may appear, even though the check
  // found extremes: the time steps are told only together with notes.
  std::string Box;
};

// Keeps the report of a failing case to its name, instead of a dump of the whole node file.
void PrintTo(const TNotesCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Node 1 specifies pressure 100, node 2 concentration 0.5; both are met exactly.
const std::string Whole = Line2D("100.", "0.") + Line2D("7.", "0.5");

// A list's time steps appear only if one of its values was compared. With index -1 the only
// pressure entry drops out, which leaves two notes and just the three concentration rows. In the
// two runs that stop inside step 2, that step holds one of its two node lines, so the extremes
// stay at step 1. With no step at all, each list has its own note beside the folder's and the
// general one, four together.
std::vector<TNotesCase> NotesCases() {
  return {
      {"a whole run leaves no notes",
       Head2D + Step("1") + Whole + Step("2") + Whole,
       {},
       0,
       "",
       ""},
      {"time dependent files beside the input file are named",
       Head2D + Step("1") + Whole,
       {"tide.bcs"},
       0,
       "1 note",
       "The folder holds tide.bcs, but no file list names this input file: compared against "
       "the input file's values alone.\n\n" +
           AllAtStep(1)},
      {"an entry set by the users own code and its list not compared",
       Head2D + Step("1") + Whole,
       {},
       -1,
       "2 notes",
       "1 specified-pressure entry is set by the user's own code during the run and cannot be "
       "checked.\n\n"
       "No pressure value was compared.\n\n"
       "Max Relative Concentration/Temperature Difference: time step 1\n"
       "Min Relative Concentration/Temperature Difference: time step 1\n"
       "Max Absolute Concentration/Temperature Difference: time step 1"},
      {"a node file cut short is told after the time steps",
       Head2D + Step("1") + Whole + Step("2") + Line2D("100.", "0."),
       {},
       0,
       "1 note",
       AllAtStep(1) +
           "\n\nThe node file is cut short: it ends inside time step 2, so only the time steps "
           "up to 1 were compared."},
      {"a model run that failed is told after the time steps",
       Head2D + Step("1") + Whole + Step("2") + Line2D("100.", "0.") +
           "## |   RUN TERMINATED DUE TO ERROR   |\n",
       {},
       0,
       "1 note",
       AllAtStep(1) +
           "\n\nThe model's run ended in an error (RUN TERMINATED DUE TO ERROR in the node "
           "file) after printing time step 2; only the steps it printed were compared."},
      {"a node file that compares nothing has no time steps to tell",
       Head2D,
       {"tide.bcs"},
       0,
       "4 notes",
       "The folder holds tide.bcs, but no file list names this input file: compared against "
       "the input file's values alone.\n\n"
       "No pressure value was compared.\n\n"
       "No concentration/temperature value was compared.\n\n"
       "Nothing was compared: the node file holds no time step."},
  };
}

class NotesOfSmallRuns : public ::testing::TestWithParam<TNotesCase> {
 protected:
  // The working directory belongs to the whole process, so it is saved here and put back after
  // each case, lest one case change where the next one starts.
  void SetUp() override { savedDirectory_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  // Destroyed after TearDown has run, so the process is back in its saved directory when the
  // folder goes.
  testing::TTempDir dir_;
  std::filesystem::path savedDirectory_;
};

TEST_P(NotesOfSmallRuns, LineCountsThemAndBoxListsThemInOrder) {
  const TNotesCase& c = GetParam();
  dir_.Write("model.nod", c.NodeFile);
  // These files are written empty: the expected notes mention them by name only.
  for (const std::string& name : c.Beside) dir_.Write(name, "");
  TFakeReaderSetup setup;
  setup.NodeCount = 2;
  // Only the index varies. The pressure stays 100, which the first node line of each step meets
  // exactly, so any text in the box comes from the notes and not from a difference.
  setup.PresNodes = {{c.PresNodeIndex, 100.0, 0.0}};
  setup.ConcNodes = {{1, 0.5}};
  ResetFakeReader(setup);
  TRecordingView view;
  // No model.inp is written; the path serves to place the run in the folder, and the reader's
  // answers come from the setup.
  view.InputFile = (dir_.Path() / "model.inp").string();
  TCompareBoundariesPresenter presenter(view, '.');
  // Has to be set before SelectFiles, which runs the check to its end before it returns.
  presenter.CheckOptions().Reader = &FakeReader();
  presenter.SelectFiles();
  // Fields are shown only by a completed check. Without this guard the case that expects no notes
  // would also pass after a check that failed, since its line and box would be just as empty.
  // rfind with position 0 tests for a prefix.
  ASSERT_TRUE(std::any_of(view.Events.begin(), view.Events.end(), [](const std::string& Event) {
    return Event.rfind("fields ", 0) == 0;
  })) << "the check did not complete";

  EXPECT_EQ(view.NotesLine, c.Line);
  // The check may have raised a warning box of its own, as for a node file cut short; cleared,
  // index 0 below is the notes box.
  view.Boxes.clear();
  presenter.ShowNotes();
  if (c.Box.empty()) {
    EXPECT_TRUE(view.Boxes.empty());
    return;
  }
  ASSERT_EQ(view.Boxes.size(), 1u);
  EXPECT_EQ(view.Boxes[0].Text, c.Box);
  EXPECT_EQ(view.Boxes[0].Icon, TBoxIcon::Information);
}

INSTANTIATE_TEST_SUITE_P(Runs, NotesOfSmallRuns, ::testing::ValuesIn(NotesCases()),
                         [](const ::testing::TestParamInfo<TNotesCase>& info) {
                           // Turns the sentence into a name GoogleTest accepts; the names must
                           // also stay distinct within the suite.
                           return testing::SentenceName(info.param.Name);
                         });

// The real runs, read through the reader library itself.
class NotesOfRealRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the skip, because GoogleTest calls TearDown even when SetUp skips, and TearDown
    // needs a directory to go back to.
    savedDirectory_ = std::filesystem::current_path();
    runs_ = testing::RealRunsDir();
    if (runs_.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  // The notes box after checking Input with the node file proposed for it.
  std::string NotesBoxOf(const std::filesystem::path& Input) {
    view_.InputFile = Input.string();
    // No reader is set here, so the presenter uses its default one. A new presenter for each call
    // carries nothing over from the check before, whereas view_ is shared and its Events keep
    // growing.
    TCompareBoundariesPresenter presenter(view_, '.');
    presenter.SelectFiles();
    // Drops boxes shown by the check itself, so that the one read below can only be the notes box.
    view_.Boxes.clear();
    presenter.ShowNotes();
    return view_.Boxes.empty() ? "" : view_.Boxes[0].Text;
  }

  std::filesystem::path runs_;
  std::filesystem::path savedDirectory_;
  TRecordingView view_;
};

TEST_F(NotesOfRealRuns, ChangingSeaLevelTellsTheFilesItFollowed) {
  const std::filesystem::path run = runs_ / "changing-sea-level";
  const std::string box = NotesBoxOf(run / "bcs-step-list.inp");
  // Everything before the advice on GNUP must be exactly these two notes, so a note slipped in
  // between or ahead fails the test.
  EXPECT_EQ(box.substr(0, box.find("\n\nRaise GNUP")),
            "File list: " + (run / "HALVO.FIL").string() + ".\n\n" +
                "Time-dependent boundary file: " + (run / "bcs-step-list.bcs").string() + ".");
  // The advice on both factors comes after the files, and the time steps after the notes.
  EXPECT_NE(box.find(".\n\nRaise GNUU from 1 to 1000000: "), std::string::npos) << box;
  // The rows are joined by single line breaks, so the text after the last blank line is the whole
  // block of time steps; it also proves that no paragraph follows them.
  EXPECT_EQ(box.substr(box.rfind("\n\n") + 2),
            "Max Relative Pressure Difference: time step 10\n"
            "Min Relative Pressure Difference: time step 1\n"
            "Max Relative Concentration/Temperature Difference: time step 1\n"
            "Min Relative Concentration/Temperature Difference: time step 1\n"
            "Max Absolute Pressure Difference: time step 10\n"
            "Max Absolute Concentration/Temperature Difference: time step 1");
  // The run's own record adds the executable that ran and how its mass balances closed.
  EXPECT_NE(box.find("\n\nModel version: 2.2.\n\nLargest relative mass-balance errors in the "
                     "listing: fluid 3.14E-10 % at time step 1, solute 1.78 % at time step 5.\n\n"),
            std::string::npos)
      << box;
  // The two files followed, the advice on GNUP and on GNUU, the model version and the mass
  // balances make six.
  EXPECT_EQ(view_.NotesLine, "6 notes");
}

// A file list chosen as the input file stands for the run it names, as on the command line.
TEST_F(NotesOfRealRuns, AFileListChosenAsInputChecksTheRunItNames) {
  const std::filesystem::path run = runs_ / "changing-sea-level";
  const std::string box = NotesBoxOf(run / "HALVO.FIL");
  // Events[0] is the input dialog. These indices hold only before the second NotesBoxOf call
  // below, which appends its events to the same list.
  EXPECT_EQ(view_.Events[1], "node dialog " + (run / "bcs-step-list.nod").string());
  EXPECT_EQ(view_.Events[2], "caption Zelvane bcs-step-list.inp bcs-step-list.nod");
  EXPECT_EQ(box.substr(0, box.find("\n\n")),
            "File list: " + (run / "HALVO.FIL").string() + ".");
  // Choosing the input file directly must give the same text, the file list included, as it is
  // found beside the input.
  EXPECT_EQ(box, NotesBoxOf(run / "bcs-step-list.inp"));
}

TEST_F(NotesOfRealRuns, AFileListThatCannotBeReadIsSaidBeforeTheNodeDialog) {
  testing::TTempDir dir;
  view_.InputFile = dir.Write("broken.fil", "INP fifty 'model.inp'\n");
  TCompareBoundariesPresenter presenter(view_, '.');
  presenter.SelectFiles();
  // Exactly two events: the check stops at the list, so no node dialog, caption or busy cursor
  // comes before the box. Asserted, because both entries are read next.
  ASSERT_EQ(view_.Events.size(), 2u);
  EXPECT_EQ(view_.Events[0], "input dialog");
  EXPECT_EQ(view_.Events[1].rfind("box ", 0), 0u) << view_.Events[1];
  ASSERT_EQ(view_.Boxes.size(), 1u);
  EXPECT_NE(view_.Boxes[0].Text.find("broken.fil, line 1"), std::string::npos)
      << view_.Boxes[0].Text;
}

TEST_F(NotesOfRealRuns, HenryTellsItsListWithoutEntriesWasNotCompared) {
  const std::string box = NotesBoxOf(runs_ / "henry" / "henry.inp");
  // Beside it, the note on node 221's specified 0 and the advice on GNUP.
  EXPECT_EQ(view_.NotesLine, "3 notes");
  // The missing list is told first, ahead of the other two notes.
  EXPECT_EQ(box.substr(0, box.find("\n\n")), "No concentration/temperature value was compared.");
  // This wording is common to the relative and absolute rows of the list, so one search rules out
  // all of them.
  EXPECT_EQ(box.find("Concentration/Temperature Difference: time step"), std::string::npos);
  EXPECT_NE(box.find("\n\nMax Relative Pressure Difference: time step "), std::string::npos);
}

// A kind of note the window was not written for is told all the same, in its group.
TEST(NotesBox, TellsEveryKindOfNoteItIsGiven) {
  TCheckResults results;
  // Only pressure is marked as compared, so no concentration rows are expected. The three steps
  // differ (7, 3, 5) to reveal rows that are swapped.
  results.Lists[TBoundaryList::Pressure].Compared = true;
  results.Lists[TBoundaryList::Pressure].Max.TimeStep = 7;
  results.Lists[TBoundaryList::Pressure].Min.TimeStep = 3;
  results.Lists[TBoundaryList::Pressure].MaxAbs.TimeStep = 5;
  const auto later = static_cast<TNoteKind>(100);
  results.Notes = {{TNoteKind::NodeFileCutShort, "the node file is cut short: it ends here"},
                   {TNoteKind::FileList, "File list: a.fil"},
                   {later, "a note of a later kind"}};
  // The expected place of the unknown kind depends on this: warnings go after the time steps and
  // other notes before them. So the cut-short note, given first, comes out last, while the other
  // two keep their order.
  ASSERT_FALSE(IsWarning(later));

  EXPECT_EQ(NotesLine(results), "3 notes");
  EXPECT_EQ(NotesBox(results).Text,
            "File list: a.fil.\n\n"
            "A note of a later kind.\n\n"
            "Max Relative Pressure Difference: time step 7\n"
            "Min Relative Pressure Difference: time step 3\n"
            "Max Absolute Pressure Difference: time step 5\n\n"
            "The node file is cut short: it ends here.");
}

}  // namespace
}  // namespace zelvane
