// "Select Files" without a toolkit: the order in which the window is asked to show things,
// on every way a check can end, and the choices that hold while the application runs.
#include "compare_boundaries_presenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "background_check.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "recording_view.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane {
namespace {

using ::testing::ElementsAre;
using testing::FakeReader;
using testing::FakeReaderRecord;
using ::testing::HasSubstr;
using testing::Head2D;
using testing::Line2D;
using testing::ResetFakeReader;
using testing::Step;
using testing::TFakeReaderSetup;
using testing::TRecordingView;

// Two nodes, node 1 specifying pressure 1.0078125, node 2 concentration 0.5.
TFakeReaderSetup TwoNodes() {
  TFakeReaderSetup setup;
  setup.NodeCount = 2;
  setup.PresNodes = {{0, 1.0078125, 0.0}};
  setup.ConcNodes = {{1, 0.5}};
  return setup;
}
const std::string Whole = Line2D("1.0E+00", "0.0E+00") + Line2D("0.0E+00", "5.0E-01");

struct TOrderCase {
  std::string Name;
  // The node file's text; none: no node file at all.
  std::optional<std::string> NodeFile;
  TFakeReaderSetup Setup;
  bool CancelInputDialog = false;
  bool CancelNodeDialog = false;
  bool CancelCheck = false;
  // With "<dir>" for the test's folder.
  std::vector<std::string> Events;
};

void PrintTo(const TOrderCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<TOrderCase> OrderCases() {
  TFakeReaderSetup readerError = TwoNodes();
  readerError.ErrorCode = 3;
  const std::vector<std::string> chosen = {"input dialog", "node dialog <dir>/model.nod",
                                           "caption Zelvane model.inp model.nod", "busy", "wait"};
  const auto then = [&chosen](std::vector<std::string> Rest) {
    std::vector<std::string> events = chosen;
    events.insert(events.end(), Rest.begin(), Rest.end());
    return events;
  };
  return {
      {"a cancelled input dialog ends it",
       Head2D,
       TwoNodes(),
       true,
       false,
       false,
       {"input dialog"}},
      {"a cancelled node dialog ends it",
       Head2D,
       TwoNodes(),
       false,
       true,
       false,
       {"input dialog", "node dialog <dir>/model.nod"}},
      {"a completed check fills the fields and the notes line under the busy cursor",
       Head2D + Step("1") + Whole, TwoNodes(), false, false, false,
       then({"fields 0.00778210116731518", "notes line ", "not busy"})},
      {"a check that compared nothing warns once the normal cursor is back",
       Head2D + Step("1") + Line2D("1.0", "1.0"), TwoNodes(), false, false, false,
       then({"fields 0", "notes line 3 notes", "not busy",
             "box warning Nothing was compared: no time step is complete (the fullest holds 1 "
             "of the input file's 2 node lines)."})},
      {"a reader error beeps and shows its code under the busy cursor", Head2D, readerError, false,
       false, false, then({"beep", "box none Error 3", "not busy"})},
      {"a failure is shown once the normal cursor is back", std::nullopt, TwoNodes(), false, false,
       false, then({"not busy", "box stop File not found."})},
      {"a cancelled check shows nothing", Head2D + Step("1") + Whole, TwoNodes(), false, false,
       true, then({"not busy"})},
  };
}

class PresenterOrder : public ::testing::TestWithParam<TOrderCase> {
 protected:
  void SetUp() override { savedDirectory_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  testing::TTempDir dir_;
  std::filesystem::path savedDirectory_;
};

TEST_P(PresenterOrder, ShowsWhatHappenedInOrder) {
  const TOrderCase& c = GetParam();
  if (c.NodeFile) dir_.Write("model.nod", *c.NodeFile);
  ResetFakeReader(c.Setup);
  TRecordingView view;
  view.InputFile = (dir_.Path() / "model.inp").string();
  if (c.CancelInputDialog) view.InputFile.reset();
  if (c.CancelNodeDialog) view.NodeFile.reset();
  if (c.CancelCheck) view.WhileChecking = [](TBackgroundCheck& Check) { Check.Cancel(); };
  TCompareBoundariesPresenter presenter(view, '.');
  presenter.CheckOptions().Reader = &FakeReader();
  presenter.SelectFiles();

  std::vector<std::string> expected;
  for (std::string event : c.Events) {
    if (const auto at = event.find("<dir>"); at != std::string::npos)
      event.replace(at, 5, dir_.Path().string());
    expected.push_back(event);
  }
  EXPECT_EQ(view.Events, expected);
  // A check reads the input file once, and a cancelled dialog starts none.
  const bool checked = !c.CancelInputDialog && !c.CancelNodeDialog;
  const auto& calls = FakeReaderRecord().Calls;
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& call) { return call.starts_with("ReadInputFile "); }),
            checked ? 1 : 0);
  EXPECT_EQ(view.CheckEndedCalls, checked ? 1 : 0);
  if (checked) {
    EXPECT_TRUE(view.CheckEndedOnAnotherThread);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, PresenterOrder, ::testing::ValuesIn(OrderCases()),
                         [](const ::testing::TestParamInfo<TOrderCase>& info) {
                           return testing::SentenceName(info.param.Name);
                         });

class Presenter : public ::testing::Test {
 protected:
  void SetUp() override { savedDirectory_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  // One "Select Files" on the test's model.inp and the node file proposed for it.
  void SelectFiles(TCompareBoundariesPresenter& Presenter) {
    view_.Events.clear();
    view_.Boxes.clear();
    view_.InputFile = (dir_.Path() / "model.inp").string();
    Presenter.SelectFiles();
  }

  testing::TTempDir dir_;
  std::filesystem::path savedDirectory_;
  TRecordingView view_;
};

TEST_F(Presenter, FailureBoxCarriesWhereTheNodeFileFailedAsDetails) {
  dir_.Write("model.nod", Head2D + Step("1") + Line2D("1.0x", "1.0") + Line2D("1.0", "1.0"));
  ResetFakeReader(TwoNodes());
  TCompareBoundariesPresenter presenter(view_, '.');
  presenter.CheckOptions().Reader = &FakeReader();
  SelectFiles(presenter);

  ASSERT_EQ(view_.Boxes.size(), 1u);
  EXPECT_EQ(view_.Boxes[0].Text, "'1.0x' is not a valid floating point value.");
  EXPECT_THAT(view_.Boxes[0].Details,
              HasSubstr("the node file " + (dir_.Path() / "model.nod").string()));
  EXPECT_THAT(view_.Boxes[0].Details, HasSubstr("line 6"));
  EXPECT_THAT(view_.BusyAtBox, ElementsAre(false));
}

TEST_F(Presenter, OnlyACompletedCheckChangesTheFieldsAndTheNotes) {
  dir_.Write("model.nod", Head2D + Step("1") + Whole);
  TFakeReaderSetup oneList = TwoNodes();
  oneList.ConcNodes.clear();
  ResetFakeReader(oneList);
  TCompareBoundariesPresenter presenter(view_, '.');
  presenter.CheckOptions().Reader = &FakeReader();
  SelectFiles(presenter);
  ASSERT_EQ(view_.NotesLine, "1 note");
  const std::string first = view_.Fields[0].RelativeDifference;

  // A reader error, a failure and a cancelled check leave fields and notes alone.
  TFakeReaderSetup readerError = TwoNodes();
  readerError.ErrorCode = 3;
  ResetFakeReader(readerError);
  SelectFiles(presenter);
  std::filesystem::remove(dir_.Path() / "model.nod");
  ResetFakeReader(TwoNodes());
  SelectFiles(presenter);
  // Completed, this one would show other numbers.
  dir_.Write("model.nod", Head2D + Step("1") + Line2D("2.0E+00", "0.0E+00") + Line2D("0.0", "0.5"));
  view_.WhileChecking = [](TBackgroundCheck& Check) { Check.Cancel(); };
  SelectFiles(presenter);
  view_.WhileChecking = nullptr;
  EXPECT_EQ(view_.Fields[0].RelativeDifference, first);
  EXPECT_EQ(view_.NotesLine, "1 note");
  view_.Boxes.clear();
  presenter.ShowNotes();
  ASSERT_EQ(view_.Boxes.size(), 1u);
  EXPECT_EQ(view_.Boxes[0].Text,
            "No concentration/temperature value was compared.\n\n"
            "Max Relative Pressure Difference: time step 1\n"
            "Min Relative Pressure Difference: time step 1\n"
            "Max Absolute Pressure Difference: time step 1");

  // A check without notes empties the line, and the notes box shows nothing.
  ResetFakeReader(TwoNodes());
  SelectFiles(presenter);
  EXPECT_EQ(view_.NotesLine, "");
  EXPECT_EQ(view_.Fields[0].RelativeDifference, "0.65974025974026");
  view_.Boxes.clear();
  presenter.ShowNotes();
  EXPECT_TRUE(view_.Boxes.empty());
}

TEST_F(Presenter, NumbersInTheSeparatorOfTheSettingsAsTheyAreAtEachCheck) {
  dir_.Write("model.nod", Head2D + Step("1") + Line2D("5,0E-01", "1,0E+00") + Line2D("1,0", "1,0"));
  TFakeReaderSetup setup = TwoNodes();
  setup.PresNodes = {{0, 0.5, 0.0}};
  ResetFakeReader(setup);
  TCompareBoundariesPresenter presenter(view_, '.');
  presenter.CheckOptions().Reader = &FakeReader();
  presenter.SetDecimalSeparator(',');
  SelectFiles(presenter);
  EXPECT_TRUE(view_.Boxes.empty()) << view_.Boxes.at(0).Text;
  EXPECT_EQ(view_.Fields[0].Specified, "0,5");
}

// A file list beside the input file that names it but cannot be read stops every check of
// that input, unless the time-dependent files are ignored; the choice holds for the checks
// after it.
TEST_F(Presenter, IgnoringTimeDependentFilesPassesABrokenFileListBy) {
  // The stand-in reader does not read the input file; the list must find it all the same.
  dir_.Write("model.inp", "");
  dir_.Write("model.nod", Head2D + Step("1") + Whole);
  const std::string list = dir_.Write("HALVO.FIL", "'INP' 50 'model.inp'\n'XYZ' 90 'model.xyz'\n");
  TCompareBoundariesPresenter presenter(view_, '.');
  presenter.CheckOptions().Reader = &FakeReader();
  EXPECT_FALSE(presenter.InputValuesOnly());
  ResetFakeReader(TwoNodes());
  SelectFiles(presenter);
  ASSERT_EQ(view_.Boxes.size(), 1u) << ::testing::PrintToString(view_.Events);
  EXPECT_THAT(view_.Boxes[0].Text, HasSubstr("HALVO.FIL, line 2: the file type 'XYZ'"));
  EXPECT_EQ(view_.Boxes[0].Icon, TBoxIcon::Stop);

  presenter.SetInputValuesOnly(true);
  for (int check = 0; check < 2; ++check) {
    ResetFakeReader(TwoNodes());
    SelectFiles(presenter);
    EXPECT_TRUE(view_.Boxes.empty()) << view_.Boxes.at(0).Text;
    EXPECT_EQ(view_.Fields[0].RelativeDifference, "0.00778210116731518");
  }

  // A sound list passed by is named in the notes.
  dir_.Write("HALVO.FIL", "'INP' 50 'model.inp'\n");
  ResetFakeReader(TwoNodes());
  SelectFiles(presenter);
  EXPECT_EQ(view_.NotesLine, "1 note");
  view_.Boxes.clear();
  presenter.ShowNotes();
  ASSERT_EQ(view_.Boxes.size(), 1u);
  EXPECT_THAT(view_.Boxes[0].Text,
              ::testing::StartsWith("The file list " + list +
                                    " was not followed, as asked: compared against the input "
                                    "file's values alone.\n\n"));
}

// The window works out the run's files as the command line does: the list beside the input
// file names the node file proposed, and is read once, before the node dialog opens.
TEST_F(Presenter, TheListBesideTheInputFileNamesTheNodeFileProposedAndIsReadOnce) {
  dir_.Write("model.inp", "");
  dir_.Write("run.nod", Head2D + Step("1") + Whole);
  const std::string list = dir_.Write("HALVO.FIL", "'INP' 50 'model.inp'\n'NOD' 30 'run.nod'\n");
  // Read again, the list would now fail the check.
  view_.WhileChoosingNodeFile = [this] {
    dir_.Write("HALVO.FIL", "'INP' 50 'model.inp'\n'XYZ' 90 'model.xyz'\n");
  };
  ResetFakeReader(TwoNodes());
  TCompareBoundariesPresenter presenter(view_, '.');
  presenter.CheckOptions().Reader = &FakeReader();
  SelectFiles(presenter);

  EXPECT_THAT(view_.Events,
              ::testing::IsSupersetOf({"node dialog " + (dir_.Path() / "run.nod").string(),
                                       std::string("caption Zelvane model.inp run.nod")}));
  EXPECT_TRUE(view_.Boxes.empty()) << view_.Boxes.at(0).Text;
  EXPECT_EQ(view_.Fields[0].RelativeDifference, "0.00778210116731518");
  presenter.ShowNotes();
  ASSERT_EQ(view_.Boxes.size(), 1u);
  EXPECT_THAT(view_.Boxes[0].Text, ::testing::StartsWith("File list: " + list));
}

}  // namespace
}  // namespace zelvane
