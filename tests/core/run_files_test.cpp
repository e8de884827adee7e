// The run's files worked out from what the user chose: which list the check follows, which
// node file it reads, which files a report must never replace, and failures left to the check
// in its own order.
#include "run_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "check_errors.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "reader_input_sketch.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Each line gives a file type, a number and a file name. The node file is called run.nod rather
// than model.nod so that a test can tell whether the name came from the list or from the input
// file.
const std::string WholeList =
    "'INP' 50 'model.inp'\n'ICS' 55 'model.ics'\n'NOD' 30 'run.nod'\n'BCS' 80 'changes.bcs'\n";

// One request and what must be worked out from it. Rows are filled by position, so a new field in
// the middle would shift the values of every row in ResolveCases.
struct TResolveCase {
  std::string Name;
  // Beside model.inp, which every case has: (name, content).
  std::vector<std::pair<std::string, std::string>> Files;
  // Bare names, taken in the run's folder.
  TRunRequest Request;
  bool InputValuesOnly = false;
  // Bare names in the run's folder; empty for none.
  std::string Input;
  std::string NodeFile;
  std::string FileList;
  // Separate from FileList because a list can name the run and still not be followed: with
  // InputValuesOnly, a run started from HALVO.FIL has FileList set, this false and
  // FileListPassedBy set.
  bool FollowsFileList = false;
  std::string FileListPassedBy;
  // The exact message, or empty. A broken list beside the input file leaves it empty, since that
  // failure is raised later by the check.
  std::string Failure;
  // "<what> <bare name>" in order.
  std::vector<std::string> FilesOfTheRun;
};

void PrintTo(const TResolveCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<TResolveCase> ResolveCases() {
  // Shared by the rows where the list supplies the full set of files; the order matters, as the
  // test compares element by element.
  const std::vector<std::string> wholeRun = {
      "input file model.inp", "node file run.nod", "file list HALVO.FIL",
      "time-dependent boundary file changes.bcs", "initial-conditions or restart file model.ics",
      // A list without an SMY line: the model writes its summary under its own name.
      "summary HALVO.SMY"};
  // The node file is taken from the request first, then from the list's NOD line, then from the
  // input file's name: other.nod, run.nod, model.nod. A list without an INP line leaves the list
  // itself as input, so HALVO.FIL leads to HALVO.nod along with the failure text. A list named in
  // the request replaces the one beside the input file, which then does not appear among the files
  // at all. With InputValuesOnly, a list beside the input file gives up its NOD line, but a list
  // chosen as the run still supplies its files.
  return {
      {"an input file alone has the node file of its name",
       {},
       {"model.inp", "", ""},
       false,
       "model.inp",
       "model.nod",
       "",
       false,
       "",
       "",
       {"input file model.inp", "node file model.nod"}},
      {"the list beside the input file names its node file and its other files",
       {{"HALVO.FIL", WholeList}},
       {"model.inp", "", ""},
       false,
       "model.inp",
       "run.nod",
       "HALVO.FIL",
       true,
       "",
       "",
       wholeRun},
      {"a node file named wins over the list's",
       {{"HALVO.FIL", WholeList}},
       {"model.inp", "", "other.nod"},
       false,
       "model.inp",
       "other.nod",
       "HALVO.FIL",
       true,
       "",
       "",
       {"input file model.inp", "node file other.nod", "file list HALVO.FIL",
        "time-dependent boundary file changes.bcs",
        "initial-conditions or restart file model.ics", "summary HALVO.SMY"}},
      {"a list named with the input file is followed though another lies beside it",
       {{"HALVO.FIL", WholeList}, {"given.fil", "'INP' 50 'model.inp'\n"}},
       {"model.inp", "given.fil", ""},
       false,
       "model.inp",
       "model.nod",
       "given.fil",
       true,
       "",
       "",
       {"input file model.inp", "node file model.nod", "file list given.fil", "summary HALVO.SMY"}},
      {"a file list stands for the run it names",
       {{"HALVO.FIL", WholeList}},
       {"HALVO.FIL", "", ""},
       false,
       "model.inp",
       "run.nod",
       "HALVO.FIL",
       true,
       "",
       "",
       wholeRun},
      {"a file list that names no input file cannot start a check",
       {{"HALVO.FIL", "'NOD' 30 'run.nod'\n"}},
       {"HALVO.FIL", "", ""},
       false,
       "HALVO.FIL",
       "HALVO.nod",
       "HALVO.FIL",
       true,
       "",
       "HALVO.FIL names no input file (no INP line)",
       {"input file HALVO.FIL", "node file HALVO.nod", "file list HALVO.FIL"}},
      {"the values of the input file alone pass the list beside it by",
       {{"HALVO.FIL", WholeList}},
       {"model.inp", "", ""},
       true,
       "model.inp",
       "model.nod",
       "",
       false,
       "HALVO.FIL",
       "",
       // The list is passed by, but the model's record of the run is still read.
       {"input file model.inp", "node file model.nod", "summary HALVO.SMY"}},
      {"a file list passed by still names the files of its run",
       {{"HALVO.FIL", WholeList}},
       {"HALVO.FIL", "", ""},
       true,
       "model.inp",
       "run.nod",
       "HALVO.FIL",
       false,
       "HALVO.FIL",
       "",
       wholeRun},
      {"a broken list beside the input file is left to the check",
       {{"HALVO.FIL", "'INP' 50 'model.inp'\n'XYZ' 90 'model.xyz'\n"}},
       {"model.inp", "", ""},
       false,
       "model.inp",
       "model.nod",
       "",
       false,
       "",
       "",
       {"input file model.inp", "node file model.nod"}},
  };
}

class ResolvedRunFiles : public ::testing::TestWithParam<TResolveCase> {
 protected:
  // An empty name must stay empty, because joining it to the folder would give the folder's own
  // path and turn "none" into a name. Requests and expectations both go through here, so they are
  // compared as full paths.
  std::string In(const std::string& Name) const {
    return Name.empty() ? Name : (dir_.Path() / Name).string();
  }
  testing::TTempDir dir_;
};

TEST_P(ResolvedRunFiles, NameTheFilesTheCheckReads) {
  const TResolveCase& c = GetParam();
  // Written with real content for every row, unlike the empty model.inp that is enough for the
  // fake reader further down.
  dir_.Write("model.inp", testing::TInputSketch().Text());
  for (const auto& [name, content] : c.Files) dir_.Write(name, content);
  TCheckOptions options;
  options.InputValuesOnly = c.InputValuesOnly;
  // The braces fill the request in the order run, file list, node file.
  const TRunFiles files = ResolveRunFiles(
      {In(c.Request.Run), In(c.Request.FileList), In(c.Request.NodeFile)}, options);

  EXPECT_EQ(files.Input, In(c.Input));
  EXPECT_EQ(files.NodeFile, In(c.NodeFile));
  EXPECT_EQ(files.FileList, In(c.FileList));
  EXPECT_EQ(files.FollowsFileList, c.FollowsFileList);
  EXPECT_EQ(files.FileListPassedBy, In(c.FileListPassedBy));
  EXPECT_EQ(files.Failure, c.Failure);
  std::vector<std::string> named;
  // Paths are cut back to bare names by text alone, without touching the disk. Files such as
  // run.nod and model.ics are never written here, yet they must be named.
  for (const TRunFile& file : FilesOfTheRun(files))
    named.push_back(file.What + " " +
                    std::filesystem::path(file.Path).lexically_relative(dir_.Path()).string());
  EXPECT_THAT(named, ElementsAreArray(c.FilesOfTheRun));
}

// The case names are sentences with spaces, which GoogleTest does not accept in test names, so
// SentenceName converts them.
INSTANTIATE_TEST_SUITE_P(Requests, ResolvedRunFiles, ::testing::ValuesIn(ResolveCases()),
                         [](const ::testing::TestParamInfo<TResolveCase>& info) {
                           return testing::SentenceName(info.param.Name);
                         });

// Covers the listing and the summary of a run, which TResolveCase does not check as separate
// fields.
struct TRecordCase {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Files;  // beside model.inp
  std::string Listing;  // as chosen (--listing); empty for none
  // Set in one row to show that a list that is passed by still names the listing and the summary.
  bool InputValuesOnly = false;
  // Bare names in the run's folder; empty for none.
  std::string ExpectedListing;
  std::string ExpectedSummary;
};

void PrintTo(const TRecordCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RecordOfTheRun : public ::testing::TestWithParam<TRecordCase> {
 protected:
  std::string In(const std::string& Name) const {
    return Name.empty() ? Name : (dir_.Path() / Name).string();
  }
  testing::TTempDir dir_;
};

// The listing and the summary are named whether they are there or not: the check says which
// is missing.
TEST_P(RecordOfTheRun, IsNamedByTheFileListElseByTheChosenListing) {
  const TRecordCase& c = GetParam();
  dir_.Write("model.inp", testing::TInputSketch().Text());
  for (const auto& [name, content] : c.Files) dir_.Write(name, content);
  TCheckOptions options;
  options.InputValuesOnly = c.InputValuesOnly;
  TRunRequest request{In("model.inp"), "", ""};
  // Set after construction because the braces above fill just the first three fields. With no
  // listing chosen, In passes the empty name through.
  request.Listing = In(c.Listing);
  const TRunFiles files = ResolveRunFiles(request, options);
  EXPECT_EQ(files.Listing, In(c.ExpectedListing));
  EXPECT_EQ(files.Summary, In(c.ExpectedSummary));
}

// With a file list, names come from its lines whether or not the files exist: run.lst is expected
// though no such file is written, and HALVO.SMY stands in for a missing SMY line. With a chosen
// listing, the summary depends on what lies beside it: run.smy goes before HALVO.SMY, and with
// neither there it is empty. The last row shows that a chosen listing also drops the summary the
// list would have led to.
INSTANTIATE_TEST_SUITE_P(
    Requests, RecordOfTheRun,
    ::testing::Values(
        TRecordCase{"a list names both",
                    {{"HALVO.FIL",
                      "'INP' 50 'model.inp'\n'LST' 60 'run.lst'\n'SMY' 99 'run.smy'\n"}},
                    "", false, "run.lst", "run.smy"},
        TRecordCase{"a list without an SMY line has the model's summary",
                    {{"HALVO.FIL", "'INP' 50 'model.inp'\n'LST' 60 'run.lst'\n"}},
                    "", false, "run.lst", "HALVO.SMY"},
        TRecordCase{"a list passed by still names them",
                    {{"HALVO.FIL", "'INP' 50 'model.inp'\n'LST' 60 'run.lst'\n"}},
                    "", true, "run.lst", "HALVO.SMY"},
        TRecordCase{"no list names none", {}, "", false, "", ""},
        TRecordCase{"a chosen listing has its own summary beside it",
                    {{"run.lst", ""}, {"run.smy", ""}, {"HALVO.SMY", ""}},
                    "run.lst", false, "run.lst", "run.smy"},
        TRecordCase{"a chosen listing has the model's summary beside it",
                    {{"run.lst", ""}, {"HALVO.SMY", ""}},
                    "run.lst", false, "run.lst", "HALVO.SMY"},
        TRecordCase{"a chosen listing may have no summary", {{"run.lst", ""}}, "run.lst", false,
                    "run.lst", ""},
        TRecordCase{"a chosen listing goes before the list's",
                    {{"HALVO.FIL", "'INP' 50 'model.inp'\n'LST' 60 'run.lst'\n"},
                     {"other.lst", ""}},
                    "other.lst", false, "other.lst", ""}),
    [](const ::testing::TestParamInfo<TRecordCase>& info) {
      return testing::SentenceName(info.param.Name);
    });

// Two nodes, node 1 specifying pressure 1.0078125, node 2 concentration 0.5.
testing::TFakeReaderSetup TwoNodes() {
  testing::TFakeReaderSetup setup;
  setup.NodeCount = 2;
  // The node file written in SetUp has 1.0 at this node, so the pressures differ by 0.0078125,
  // which is 1/128 and exact in binary. The concentrations agree.
  setup.PresNodes = {{0, 1.0078125, 0.0}};
  setup.ConcNodes = {{1, 0.5}};
  return setup;
}

class CheckOfRunFiles : public ::testing::Test {
 protected:
  // The working directory is saved before any check can change it, and TearDown restores it while
  // dir_ still exists.
  void SetUp() override {
    savedDirectory_ = std::filesystem::current_path();
    // The stand-in reader does not read the input file; the lists must find it all the same.
    input_ = dir_.Write("model.inp", "");
    // Two node lines, to match the NodeCount of TwoNodes: pressure 1.0 at node 1 and concentration
    // 0.5 at node 2.
    dir_.Write("model.nod", testing::Head2D + testing::Step("1") +
                                testing::Line2D("1.0E+00", "0.0E+00") +
                                testing::Line2D("0.0E+00", "5.0E-01"));
    options_.Reader = &testing::FakeReader();
  }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  testing::TTempDir dir_;
  std::filesystem::path savedDirectory_;
  std::string input_;
  TCheckOptions options_;
};

// The list is changed between working out the files and running the check. The check must go by
// the content that was read the first time, so the run shown to the user and the run checked are
// the same.
TEST_F(CheckOfRunFiles, FollowsTheListAsItWasReadWhenTheFilesWereWorkedOut) {
  const std::string list = dir_.Write("HALVO.FIL", "'INP' 50 'model.inp'\n");
  testing::ResetFakeReader(TwoNodes());
  const TRunFiles files = ResolveRunFiles({input_, "", ""}, options_);
  // Read again, the list would now fail the check.
  dir_.Write("HALVO.FIL", "'INP' 50 'model.inp'\n'XYZ' 90 'model.xyz'\n");
  // The second version of the list has the unknown type XYZ, so reading it again here would throw
  // and fail the test.
  const TCheckResults results = RunBoundaryCheck(files, options_);
  EXPECT_EQ(results.FileList, list);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.NodeIndex, 0);
}

// The same broken list is used twice: first with a reader that fails as well, then with one that
// succeeds. The two exception types show which failure was reported first.
TEST_F(CheckOfRunFiles, AFailureOfTheListBesideComesAfterTheReadersAccountOfTheInputFile) {
  dir_.Write("HALVO.FIL", "'INP' 50 'model.inp'\n'XYZ' 90 'model.xyz'\n");
  testing::TFakeReaderSetup readerError = TwoNodes();
  // Any error of the reader must come out before the complaint about the list, so the list's fault
  // has to wait inside the resolved files.
  readerError.ErrorCode = 3;
  testing::ResetFakeReader(readerError);
  // This call stands outside EXPECT_THROW on purpose: working out the files must not throw for the
  // broken list.
  const TRunFiles unreadable = ResolveRunFiles({input_, "", ""}, options_);
  EXPECT_THROW(RunBoundaryCheck(unreadable, options_), EReaderError);

  // Replaces the setup that carried the error code, so that the list is now the one thing left to
  // fail.
  testing::ResetFakeReader(TwoNodes());
  const TRunFiles readable = ResolveRunFiles({input_, "", ""}, options_);
  try {
    RunBoundaryCheck(readable, options_);
    // Reached only if the check did not throw; without it, a check that ignored the broken list
    // would let the test pass.
    ADD_FAILURE() << "the broken list beside the input file was passed by";
  } catch (const ECheckFailure& failure) {
    EXPECT_THAT(failure.Message(), HasSubstr("HALVO.FIL, line 2: the file type 'XYZ'"));
    EXPECT_THAT(failure.Message(), HasSubstr("(a file list beside model.inp: mend it"));
  }
}

TEST(RunFileAt, FindsTheRunsFileUnderAnotherNameAndNothingElse) {
  testing::TTempDir dir;
  const std::string node = dir.Write("model.nod", "");
  const std::string other = dir.Write("other.nod", "");
  const std::vector<TRunFile> files = {{node, "node file"}};
  // The extra "." makes the path differ as text while it still leads to the same file, so
  // comparing strings would not find it.
  const TRunFile* found = RunFileAt((dir.Path() / "." / "model.nod").string(), files);
  // Stops the test on a null pointer, which the next line would dereference.
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->What, "node file");
  // This file exists in the same folder but is not in the run's list, so being there is not enough
  // for a match.
  EXPECT_EQ(RunFileAt(other, files), nullptr);
  // A path to a file that does not exist must give null and not an exception, as a report is often
  // written to a new file.
  EXPECT_EQ(RunFileAt((dir.Path() / "missing.nod").string(), files), nullptr);
}

}  // namespace
}  // namespace zelvane
