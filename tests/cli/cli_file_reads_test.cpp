// How often one check opens each file of its run, as the system sees it (strace): the file
// list, the time-dependent boundary file and the initial-conditions file once, the input file
// twice (the reader library's initialize, and the check's one reading of the datasets it
// needs), however the run was named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "node_file_text.h"
#include "program_run.h"
#include "reader_input_sketch.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane {
namespace {

namespace fs = std::filesystem;

struct TReadCase {
  std::string Name;
  std::vector<std::string> Arguments;
  // Times each file is opened by bare name: model.inp, HALVO.FIL, changes.bcs, model.ics,
  // model.nod.
  int Input = 0;
  int FileList = 0;
  int BoundaryFile = 0;
  int InitialConditions = 0;
  int NodeFile = 1;
};

void PrintTo(const TReadCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<TReadCase> ReadCases() {
  return {
      {"an input file beside its file list", {"model.inp"}, 2, 1, 1, 1},
      {"a file list that stands for its run", {"HALVO.FIL"}, 2, 1, 1, 1},
      {"a file list named with the option", {"--file-list", "HALVO.FIL", "model.inp"}, 2, 1, 1, 1},
      // The report reads the nodes' places from the node file once more.
      {"a check that writes a report", {"--report", "run.html", "model.inp"}, 2, 1, 1, 1, 2},
      {"a check as JSON with its steps", {"--json", "--steps", "model.inp"}, 2, 1, 1, 1},
      // The list is still read once, to name it as passed by.
      {"the values of the input file alone", {"--input-values-only", "model.inp"}, 2, 1, 0, 0},
      {"a file list passed by that stands for its run",
       {"--input-values-only", "HALVO.FIL"},
       2,
       1,
       0,
       0},
  };
}

// The files opened with success, by bare name, in every trace that strace -ff wrote.
[[maybe_unused]] std::map<std::string, int> OpenedFiles(const fs::path& TraceFolder) {
  static const std::regex Open(R"re(^openat\([^,]*, "([^"]*)",.*\) = (-?[0-9]+))re");
  std::map<std::string, int> opened;
  for (const fs::directory_entry& trace : fs::directory_iterator(TraceFolder)) {
    std::ifstream in(trace.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
      if (std::regex_search(line, match, Open) && match[2].str()[0] != '-')
        ++opened[fs::path(match[1].str()).filename().string()];
  }
  return opened;
}

class FileReads : public ::testing::TestWithParam<TReadCase> {
 protected:
  // A transient run with its list, a starting time and one time-dependent file that changes
  // node 6 from step 1 on; the node file holds step 1.
  void SetUp() override {
    run_.Write("model.inp", testing::TInputSketch().Text());
    run_.Write("HALVO.FIL",
               "'INP' 50 'model.inp'\n'ICS' 55 'model.ics'\n'NOD' 30 'model.nod'\n"
               "'BCS' 80 'changes.bcs'\n");
    run_.Write("model.ics", "0.\n'UNIFORM'\n0.\n");
    run_.Write("changes.bcs", "'STEP_1'\n'sea level' 0 0 1 0\n6 9790. 0.0357\n0\n");
    std::string nodes = testing::Head2D + testing::Step("1");
    for (int node = 1; node <= 6; ++node) nodes += testing::Line2D("9.79E+03", "3.57E-02");
    run_.Write("model.nod", nodes);
  }

  testing::TTempDir run_;
  testing::TTempDir traces_;
};

TEST_P(FileReads, EachFileOfTheRunIsOpenedOnceAndTheInputFileByTheReaderOnly) {
#if defined(_WIN32) || !defined(ZELVANE_STRACE)
  GTEST_SKIP() << "strace is not installed (scripts/install-deps installs it)";
#else
  const TReadCase& c = GetParam();
  // A sanitized build cannot look for leaks in a traced program: the other tests do that.
  const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
  std::string noLeakCheck = "ASAN_OPTIONS=";
  if (sanitizerOptions != nullptr && *sanitizerOptions != '\0')
    noLeakCheck.append(sanitizerOptions).append(":");
  noLeakCheck += "detect_leaks=0";
  // One trace for each thread (-ff), so that no call is split across two lines.
  std::vector<std::string> arguments = {"-f", "-ff", "-qq", "-e", "trace=openat",
                                        "-E", noLeakCheck,
                                        "-o", (traces_.Path() / "trace").string(),
                                        ZELVANE_CHECK_PROGRAM};
  arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
  const testing::TProgramRun traced = testing::RunProgram(ZELVANE_STRACE, arguments, run_.Path());
  if (fs::is_empty(traces_.Path()))
    GTEST_SKIP() << "strace cannot trace here: " << traced.Err;
  ASSERT_EQ(traced.Status, 0) << traced.Err;

  std::map<std::string, int> opened = OpenedFiles(traces_.Path());
  EXPECT_EQ(opened["model.inp"], c.Input);
  EXPECT_EQ(opened["HALVO.FIL"], c.FileList);
  EXPECT_EQ(opened["changes.bcs"], c.BoundaryFile);
  EXPECT_EQ(opened["model.ics"], c.InitialConditions);
  EXPECT_EQ(opened["model.nod"], c.NodeFile);
#endif
}

INSTANTIATE_TEST_SUITE_P(Checks, FileReads, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<TReadCase>& info) {
                           return testing::SentenceName(info.param.Name);
                         });

}  // namespace
}  // namespace zelvane
