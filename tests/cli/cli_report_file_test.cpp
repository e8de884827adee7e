// zelvane-check --report: the page never replaces a file of the run it reports, is written to
// an HTML name only, and replaces an older page only once it is complete.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "node_file_text.h"
#include "program_run.h"
#include "reader_input_sketch.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::RunProgram;
using testing::SentenceName;
using testing::TProgramRun;

std::string Slurp(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file of a folder with its content, to see that nothing was changed, added or left.
std::map<std::string, std::string> Contents(const fs::path& Folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder))
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? Slurp(entry.path()) : std::string("(folder)");
  return files;
}

// A run with every kind of file a check reads: the reader's example input, its node file,
// the file list naming them, a starting time and a time-dependent file that raises the
// pressure at node 3 from the first step on.
class ReportFile : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef ZELVANE_HAS_REPORT
    GTEST_SKIP() << "this zelvane-check is built without Qt Charts, which draws the report's "
                    "charts (the Windows build)";
#endif
    testing::TInputSketch input;
    input.Dataset6 =
        "2 1 1\n"
        "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n"
        "'RAISE' 'STEP LIST' 1 1\n"
        "-\n";
    dir_.Write("model.inp", input.Text());
    std::string nodes = testing::Head2D + testing::Step("1");
    for (int node = 1; node <= 6; ++node) nodes += testing::Line2D("5.0E+00", "3.57E-02");
    dir_.Write("model.nod", nodes);
    dir_.Write("HALVO.FIL",
               "INP 50 'model.inp'\nICS 55 'model.ics'\nNOD 30 'model.nod'\nBCS 80 'model.bcs'\n");
    dir_.Write("model.ics", "# starting time\n0.0\n");
    dir_.Write("model.bcs", "'RAISE'\n'raise' 0 0 1 0\n3 5.0 0.0357\n0\n");
    dir_.Write("notes.txt", "what the modeller wrote about the run\n");
  }

  // zelvane-check with the run's folder as the working directory.
  TProgramRun Check(const std::vector<std::string>& Arguments) const {
    return RunProgram(ZELVANE_CHECK_PROGRAM, Arguments, dir_.Path());
  }
  // The run's folder as the program names it: the working directory the system gives back.
  fs::path Run() const { return fs::canonical(dir_.Path()); }

  testing::TTempDir dir_;
};

struct TReportMistake {
  const char* Name;
  const char* Report;  // as given after --report, in the run's folder
  const char* Input;
  // The run's file it would have replaced, and what that is to the run; none for a name
  // that is no HTML page.
  const char* RunFile;
  const char* What;
};
void PrintTo(const TReportMistake& c, std::ostream* out) { *out << c.Name; }

class ReportFileMistakes : public ReportFile,
                           public ::testing::WithParamInterface<TReportMistake> {};

TEST_P(ReportFileMistakes, AreRefusedBeforeTheCheckAndChangeNothing) {
  const TReportMistake& c = GetParam();
  // Another name for the node file, as a link made by hand would give.
  fs::create_hard_link(dir_.Path() / "model.nod", dir_.Path() / "node-link.html");
  const auto before = Contents(dir_.Path());
  const TProgramRun checked = Check({"--report", c.Report, c.Input});
  EXPECT_EQ(checked.Status, 2);
  EXPECT_EQ(checked.Out, "") << "refused before the check: no table, not even its caption";
  const std::string expected =
      c.What == nullptr
          ? std::string("--report ") + c.Report + ": the name must end in .html or .htm\n"
          : std::string("--report ") + c.Report + ": the report would replace the run's " +
                c.What + " " + (Run() / c.RunFile).string() + "\n";
  EXPECT_EQ(checked.Err, expected);
  EXPECT_EQ(Contents(dir_.Path()), before) << "every file as it was, none added";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFileMistakes,
    ::testing::Values(
        TReportMistake{"the node file given where --node was meant", "model.nod", "model.inp",
                       "model.nod", "node file"},
        TReportMistake{"the input file", "model.inp", "model.inp", "model.inp", "input file"},
        TReportMistake{"the file list", "HALVO.FIL", "model.inp", "HALVO.FIL", "file list"},
        TReportMistake{"the file list that is the input", "HALVO.FIL", "HALVO.FIL", "HALVO.FIL",
                       "file list"},
        TReportMistake{"the node file of a file list that is the input", "model.nod",
                       "HALVO.FIL", "model.nod", "node file"},
        TReportMistake{"a time-dependent boundary file", "model.bcs", "model.inp", "model.bcs",
                       "time-dependent boundary file"},
        TReportMistake{"the initial-conditions file", "model.ics", "model.inp", "model.ics",
                       "initial-conditions or restart file"},
        TReportMistake{"the node file under an HTML name of its own", "node-link.html",
                       "model.inp", "model.nod", "node file"},
        TReportMistake{"the node file through a path of other text", "./model.nod",
                       "model.inp", "model.nod", "node file"},
        TReportMistake{"an existing file that is no HTML page", "notes.txt", "model.inp",
                       nullptr, nullptr},
        TReportMistake{"a new name that is no HTML page", "report", "model.inp", nullptr,
                       nullptr},
        TReportMistake{"a name that ends in html without the dot", "reporthtml", "model.inp",
                       nullptr, nullptr}),
    [](const ::testing::TestParamInfo<TReportMistake>& info) {
      return SentenceName(info.param.Name);
    });

// The listing and the summary the model wrote are the run's own record: a page is never
// written over them, whatever name reaches them.
TEST_F(ReportFile, NeverReplacesTheRunsListingOrSummary) {
  dir_.Write("HALVO.FIL", "INP 50 'model.inp'\nICS 55 'model.ics'\nNOD 30 'model.nod'\n"
                          "BCS 80 'model.bcs'\nLST 60 'model.lst'\nSMY 70 'model.smy'\n");
  dir_.Write("model.lst", "the model's listing\n");
  dir_.Write("model.smy", "the model's summary\n");
  fs::create_hard_link(dir_.Path() / "model.lst", dir_.Path() / "listing.html");
  fs::create_hard_link(dir_.Path() / "model.smy", dir_.Path() / "summary.html");
  const auto before = Contents(dir_.Path());
  for (const auto& [report, file, what] :
       {std::tuple{"listing.html", "model.lst", "listing"},
        std::tuple{"summary.html", "model.smy", "summary"}}) {
    const TProgramRun checked = Check({"--report", report, "model.inp"});
    EXPECT_EQ(checked.Status, 2) << report;
    EXPECT_EQ(checked.Err, std::string("--report ") + report +
                               ": the report would replace the run's " + what + " " +
                               (Run() / file).string() + "\n");
  }
  EXPECT_EQ(Contents(dir_.Path()), before) << "every file as it was";
}

TEST_F(ReportFile, ReplacesAnOlderPageOnlyOnceComplete) {
  dir_.Write("page.html", "<html>the older page</html>\n");
  auto files = Contents(dir_.Path());
  const TProgramRun checked = Check({"--report", "page.html", "model.inp"});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  EXPECT_THAT(checked.Out, HasSubstr("Time-dependent boundary file: " +
                                     (Run() / "model.bcs").string()));
  const std::string page = Slurp(dir_.Path() / "page.html");
  EXPECT_THAT(page, StartsWith("<!DOCTYPE html>"));
  EXPECT_THAT(page, HasSubstr("<h1>Zelvane: model.inp and model.nod</h1>"));
  files["page.html"] = page;
  EXPECT_EQ(Contents(dir_.Path()), files) << "the run's files as they were, no file left beside";
}

TEST_F(ReportFile, NamesEndInHtmlOrHtmInAnyLetterCase) {
  for (const char* name : {"PAGE.HTML", "page.htm", "Page.Htm"}) {
    const TProgramRun checked = Check({"--report", name, "model.inp"});
    EXPECT_EQ(checked.Status, 0) << name << ": " << checked.Err;
    EXPECT_THAT(Slurp(dir_.Path() / name), StartsWith("<!DOCTYPE html>")) << name;
  }
}

TEST_F(ReportFile, ThatCannotBeWrittenEndsTheRunAfterItsTable) {
  // A folder that cannot be made, as root can write to any folder that exists.
  const auto before = Contents(dir_.Path());
  const TProgramRun checked = Check({"--report", "notes.txt/page.html", "model.inp"});
  EXPECT_EQ(checked.Status, 1);
  EXPECT_THAT(checked.Out, HasSubstr("Max Relative Pressure Difference"));
  EXPECT_THAT(checked.Err, StartsWith("Cannot write the report " +
                                      (Run() / "notes.txt" / "page.html").string() + ": "));
  EXPECT_EQ(Contents(dir_.Path()), before);
}

#ifndef _WIN32
// The page stops growing part way, as on a full disk: the older page stays whole, and the
// part written is not left beside it.
TEST_F(ReportFile, ThatStopsPartWayLeavesTheOlderPageAsItWas) {
  dir_.Write("page.html", "<html>the older page</html>\n");
  const auto before = Contents(dir_.Path());
  // Files may grow to 8 blocks of 512 bytes, and a write beyond fails instead of ending the
  // program.
  const TProgramRun checked =
      RunProgram("/bin/sh",
                 {"-c", "ulimit -f 8 && trap '' XFSZ && exec \"$0\" \"$@\"",
                  ZELVANE_CHECK_PROGRAM, "--report", "page.html", "model.inp"},
                 dir_.Path());
  EXPECT_EQ(checked.Status, 1);
  EXPECT_THAT(checked.Err,
              StartsWith("Cannot write the report " + (Run() / "page.html").string() + ": "));
  EXPECT_EQ(Contents(dir_.Path()), before);
}
#endif

}  // namespace
}  // namespace zelvane
