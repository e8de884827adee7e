// The report page from runs of small node files: self-contained, with its tables, warnings and
// the reasons for what it cannot draw; and the file it is written to.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check_errors.h"
#include "check_run.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "replace_file.h"
#include "report_assets.h"
#include "report_page.h"
#include "report_run.h"
#include "test_files.h"

namespace zelvane::report {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using zelvane::testing::Right;

// A data line with X, Y, pressure and concentration in fields of 15 characters.
std::string Line(double X, double Y, const char* Pressure, const char* Concentration) {
  return Right(std::to_string(X), 15) + Right(std::to_string(Y), 15) + Right(Pressure, 15) +
         Right(Concentration, 15) + "\n";
}

// Writes one time step for four nodes in a row along X, where only node 1's pressure varies by
// case. Times go by 60 seconds a step, so step 2 stands at 120.0 sec. Dropping the last character
// of the step's heading lets duration and time carry on from it.
std::string Block(int Step, bool Coordinates, const char* FirstPressure) {
  std::string block = zelvane::testing::Step(std::to_string(Step));
  block.pop_back();
  block += "                      Duration:  6.0000E+01 sec      Time:  " +
           std::to_string(60 * Step) + ".0 sec\n";
  // Only the heading goes: the data lines below keep their X and Y fields either way, so it is the
  // missing column names that leave the page without a map.
  if (Coordinates) block += "##             X              Y       Pressure  Concentration\n";
  block += Line(0, 0, FirstPressure, "0.5") + Line(1, 0, "200.", "0.5") +
           Line(2, 0, "300.", "0.5") + Line(3, 0, "400.", "0.5");
  return block;
}

const char* const FailedBeforeAnyStep =
    "## +--------------------------------------------------------+\n"
    "## |   ********   RUN TERMINATED DUE TO ERROR   *********   |\n"
    "## +--------------------------------------------------------+\n";

// Phrases must stand in the page and Absent must not. Both are matched with their markup,
// character for character, so a change of the page's tags has to be made here too.
struct TPageCase {
  // GoogleTest makes it part of the test's name, so it has to be unique and hold letters and
  // digits without spaces.
  std::string Name;
  std::string Blocks;  // the node file after its head
  char Separator;
  std::vector<const char*> Phrases;
  std::vector<const char*> Absent;
};

// Node 1 is specified at 100 and computed at 101 in step 1, so its relative difference is 1 /
// 100.5 = 0.00995024875621891. In step 2 the values agree, so the worst stays at step 1, time 60.
// Two of the three pressure entries are ranked, as node 4 is never compared.
const TPageCase PageCases[] = {
    {"WithCoordinatesChartsMapAndWorstTables",
     Block(1, true, "101.") + Block(2, true, "100."),
     '.',
     {"<div class=\"chart\" id=\"steps\">", "<div class=\"chart\" id=\"entries\">",
      "<div class=\"chart\" id=\"map\">",
      "Never compared, pressure (set by the user&#39;s own code): node 4.",
      "<th>Absolute Difference</th>",
      "<tr><td>Max Absolute Pressure Difference</td><td>0.00995024875621891</td><td>1</td>",
      "<p class=\"note\">Raise GNUP from 0.1 to 5000: the worst specified pressure other than 0 "
      "matches 3 digits (node 1 at time step 1)",
      "Pressure: the 2 worst of 3 entries",
      "<tr data-entry=\"0\" title=\"Click for the pressure of node 1 over the run\">"
      "<td data-v=\"1\">1</td><td data-v=\"1\">1</td><td data-v=\"60\">60</td>"
      "<td data-v=\"100\">100</td><td data-v=\"101\">101</td>",
      "\"decimal\":\".\""},
     {"class=\"banner\"", "there is no map"}},
    {"WithoutCoordinatesTheMapSaysWhy",
     Block(1, false, "101.") + Block(2, false, "100."),
     '.',
     {"The node file has no coordinate columns (X and Y, or X and Z): there is no map.",
      "<div class=\"chart\" id=\"steps\">"},
     {"<div class=\"chart\" id=\"map\">"}},
    {"TheModelsFailureBeforeAnyStepIsABannerAndNothingIsDrawn",
     FailedBeforeAnyStep,
     '.',
     {"<p class=\"banner\" role=\"alert\">The model&#39;s run ended in an error",
      "<p class=\"nothing\">The node file holds no time step: there is nothing to draw.</p>",
      "The node file holds no time step, so it gives no places of nodes: there is no map.",
      "Never compared, pressure (no time step was compared): nodes 1, 2.",
      "Never compared, pressure (set by the user&#39;s own code): node 4.",
      "Never compared, concentration/temperature (no time step was compared): node 3."},
     {"<div class=\"chart\"", "The node file has no coordinate columns", "<h2>The worst entries"}},
    {"ACommaSeparatorHoldsForTablesAndCharts",
     Block(1, true, "101.") + Block(2, true, "100."),
     ',',
     {"<td>Max Absolute Pressure Difference</td><td>0,00995024875621891</td>",
      "\"decimal\":\",\""},
     {"0.00995024875621891"}},
};

void PrintTo(const TPageCase& c, std::ostream* out) { *out << c.Name; }

// Runs the boundary check over a written node file, with the fake reader in place of the input
// file's. TearDown puts the working directory back before dir_ is destroyed, so a check that
// changes it cannot affect the next test.
class ReportPages : public ::testing::TestWithParam<TPageCase> {
 protected:
  void SetUp() override { saved_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(saved_); }

  TReportRun Run(const std::string& Blocks, char Separator) {
    zelvane::testing::TFakeReaderSetup setup;
    setup.NodeCount = 4;
    // Node 1 off by one part in 101 at step 1; node 4's pressure is set by the user's code.
    setup.PresNodes = {{0, 100., 0.}, {1, 200., 0.}, {-4, 0., 0.}};
    // List indexes count from 0, so 2 is node 3, and its 0.5 equals what Block writes for each
    // node: concentration shows no difference. The -4 above is the negative of a node number
    // counted from 1.
    setup.ConcNodes = {{2, 0.5}};
    setup.RunControl.Parameters.GNUP = 0.1;
    setup.RunControl.Parameters.GNUU = 1.0;
    zelvane::testing::ResetFakeReader(setup);
    // The node file's numbers are read with the point whatever the user's separator; the
    // separator only changes the page.
    const std::string nod = dir_.Write("model.nod", zelvane::testing::Head2D + Blocks);
    TCheckOptions options;
    options.Reader = &zelvane::testing::FakeReader();
    options.PerStep = true;
    options.PerEntry = true;
    options.SeriesBudget = SeriesBudget;
    TReportRun run;
    // A label with characters that the page has to escape. The check below gets the path of
    // another, empty file, which will do because the fake hands out its setup whatever the file
    // holds.
    run.InputFile = "a<b&c>.inp";
    run.NodeFile = nod;
    run.Results = RunBoundaryCheck(dir_.Write("model.inp", ""), nod, options);
    // Gets nothing but the run, so the node file and the results are put into it first.
    ReadPlaces(run);
    run.DecimalSeparator = Separator;
    return run;
  }

  zelvane::testing::TTempDir dir_;
  std::filesystem::path saved_;
};

TEST_P(ReportPages, HoldsItsTablesAndSaysWhyItDrawsNothing) {
  const TPageCase& c = GetParam();
  const std::string page = zelvane::report::ReportPage(Run(c.Blocks, c.Separator));

  const auto holds = [&page](std::string_view text) {
    return page.find(text) != std::string::npos;
  };
  EXPECT_TRUE(holds("<h1>Zelvane: a&lt;b&amp;c&gt;.inp and model.nod</h1>"));
  for (const char* phrase : c.Phrases) EXPECT_TRUE(holds(phrase)) << phrase;
  for (const char* phrase : c.Absent) EXPECT_FALSE(holds(phrase)) << phrase;

  // Nothing is loaded from elsewhere: the library, the page's own script and style, and the
  // run's figures all stand in the page.
  EXPECT_TRUE(holds(ChartLibrary));
  EXPECT_TRUE(holds(PageScript));
  EXPECT_TRUE(holds(PageStyle));
  std::string own = page;
  // The library's own text may hold such words, so it is taken out before the search. If the page
  // lacked it, find would give npos and erase would throw std::out_of_range, ending the test.
  own.erase(own.find(ChartLibrary), ChartLibrary.size());
  for (const char* outside : {"src=", "<link", "<img", "<iframe", "href=", "url(h", "url(/",
                              "url(\"", "url('", "http:", "https:", "@import", "fetch(",
                              "XMLHttpRequest"})
    EXPECT_EQ(own.find(outside), std::string::npos) << outside;
}

INSTANTIATE_TEST_SUITE_P(Runs, ReportPages, ::testing::ValuesIn(PageCases),
                         [](const auto& info) { return info.param.Name; });

TEST(ReportPageText, BytesThatAreNoUtf8AreReplacedAndMarkupEscaped) {
  TReportRun run;
  // E9 would open a three-byte UTF-8 sequence, but a space follows it, so that byte alone becomes
  // U+FFFD (EF BF BD) and the space stays. The pairs C3 A9 are valid and pass unchanged.
  run.InputFile = "caf\xE9 \xC3\xA9t\xC3\xA9 <1>.inp";  // Latin-1, then UTF-8
  run.NodeFile = "model.nod";
  const std::string page = ReportPage(run);
  EXPECT_THAT(page, HasSubstr("<h1>Zelvane: caf\xEF\xBF\xBD \xC3\xA9t\xC3\xA9 &lt;1&gt;.inp and "
                              "model.nod</h1>"));
}

// Binary mode keeps the line ends as written, so texts compare byte for byte. A file that cannot
// be opened gives an empty string.
std::string Slurp(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReportFileWrite, ReplacesAnOlderFileWholeOrTheFailureSaysWhy) {
  zelvane::testing::TTempDir dir;
  TReportRun run;
  run.InputFile = "model.inp";
  run.NodeFile = "model.nod";
  const std::string path = dir.Write("report.html", "the older page");
  WriteReport(path, run);
  // Holds only while ReportPage gives the same text each time for the same run.
  EXPECT_EQ(Slurp(path), zelvane::report::ReportPage(run));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no file left beside it";

  const std::string nowhere = (dir.Path() / "missing" / "report.html").string();
  try {
    WriteReport(nowhere, run);
    ADD_FAILURE() << "a report was written into a missing folder";
  } catch (const ECheckFailure& e) {
    EXPECT_THAT(e.Message(), HasSubstr("Cannot write the report " + nowhere + ": "));
    EXPECT_THAT(e.Message(), Not(::testing::EndsWith(": ")));
  }
}

TEST(ReplaceFileContent, LeavesTheFileAsItWasWhenItsFolderCannotTakeTheNewOne) {
  zelvane::testing::TTempDir dir;
  const std::string path = dir.Write("page.html", "kept");
  // A folder in the way of the name: the new file is written, but cannot take the name.
  std::filesystem::create_directory(dir.Path() / "taken.html");
  std::filesystem::path taken = dir.Path() / "taken.html";
  // An empty return means success; other text tells why the write failed.
  EXPECT_NE(ReplaceFileContent(taken.string(), "new text"), "");
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_EQ(Slurp(path), "kept");
  // The two are page.html and the folder taken.html; a leftover of the failed write would make a
  // third.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            2)
      << "the new file is not left beside it";
  EXPECT_EQ(ReplaceFileContent(path, "new text"), "");
  EXPECT_EQ(Slurp(path), "new text");
}

}  // namespace
}  // namespace zelvane::report
