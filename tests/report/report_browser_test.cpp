// The report as a browser draws it: headless Chromium loads the page, its scripts run, and the
// page as drawn is read back (--dump-dom). A probe added to a copy of the page records script
// errors, shows the tooltip of a mark of each chart, sorts a table of worst entries and clicks
// its first row, so that the drawn page holds their texts.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "check_run.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "program_run.h"
#include "reader_input_sketch.h"
#include "report_page.h"
#include "report_run.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane::report {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using zelvane::testing::RunProgram;
using zelvane::testing::TProgramRun;

// Runs before the page's own scripts: every error any script throws is kept.
const char* const ErrorCatcher =
    "<script>window.probeErrors=[];addEventListener('error',function(e){"
    "probeErrors.push(e.message)});</script>";

// Runs after them: each chart's first mark of each kind shows its tooltip, copied out; the
// first worst table is sorted by node, descending, and its first row clicked.
const char* const Probe = R"probe(<script>
(function () {
  function out(id, text) {
    var pre = document.createElement("pre");
    pre.id = id;
    pre.textContent = text;
    document.body.appendChild(pre);
  }
  ["worst", "best", "changed", "entry", "boundary"].forEach(function (kind) {
    var mark = document.querySelector(".mark." + kind);
    if (!mark) return;
    mark.dispatchEvent(new MouseEvent("mouseover", {bubbles: true}));
    var tip = mark.closest(".chart > div, #series > div, .chart").querySelector(".tip");
    out("probe-tip-" + kind, tip ? tip.innerText : "(no tooltip)");
  });
  var table = document.querySelector("table.worst");
  if (table) {
    var node = table.querySelector("thead th");
    node.click();
    node.click();
    out("probe-sorted", Array.prototype.map.call(table.tBodies[0].rows, function (row) {
      return row.cells[0].textContent;
    }).join(" "));
    table.tBodies[0].rows[0].cells[0].click();
    out("probe-series", document.getElementById("series").innerText);
    var calculated = document.querySelectorAll("#series .mark.calc");
    if (calculated.length) {
      var last = calculated[calculated.length - 1];
      last.dispatchEvent(new MouseEvent("mouseover", {bubbles: true}));
      out("probe-tip-series", document.querySelector("#series .tip").innerText);
    }
  }
  out("probe-errors", probeErrors.join("\n"));
})();
</script>)probe";

struct TDrawnPage {
  std::string Dom;
  std::string Log;

  // How many elements carry exactly these classes.
  std::size_t Count(const std::string& Classes) const {
    std::size_t count = 0;
    const std::string attribute = "class=\"" + Classes + "\"";
    for (std::size_t at = Dom.find(attribute); at != std::string::npos;
         at = Dom.find(attribute, at + 1))
      ++count;
    return count;
  }
  // The text the probe left under Id.
  std::string Probed(const std::string& Id) const {
    const std::string start = "<pre id=\"" + Id + "\">";
    const std::size_t at = Dom.find(start);
    if (at == std::string::npos) return "(not probed)";
    const std::size_t end = Dom.find("</pre>", at);
    return Dom.substr(at + start.size(), end - at - start.size());
  }
};

std::string Slurp(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ReportInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef ZELVANE_CHROMIUM
    GTEST_SKIP() << "no Chromium to draw the report with (Debian's chromium, which "
                    "scripts/install-deps installs; not under Wine)";
#endif
    saved_ = fs::current_path();
  }
  void TearDown() override {
    if (!saved_.empty()) fs::current_path(saved_);
  }

  // The page at Path, with the probe, as Chromium draws it.
  TDrawnPage Draw(const fs::path& Path) const {
    std::string page = Slurp(Path);
    const std::size_t head = page.find("<head>");
    const std::size_t end = page.rfind("</body>");
    EXPECT_NE(head, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    page.insert(end, Probe);
    page.insert(head + 6, ErrorCatcher);
    const fs::path probed = dir_.Path() / "probed.html";
    std::ofstream(probed, std::ios::binary) << page;
#ifdef ZELVANE_CHROMIUM
    // No network: any address the page asked for would fail, and show in the log.
    const TProgramRun drawn = RunProgram(
        ZELVANE_CHROMIUM,
        {"--headless", "--disable-gpu", "--no-sandbox", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--host-resolver-rules=MAP * ~NOTFOUND", "--enable-logging=stderr", "--v=0",
         "--user-data-dir=" + (dir_.Path() / "profile").string(), "--dump-dom",
         "file://" + probed.string()},
        dir_.Path());
    EXPECT_EQ(drawn.Status, 0) << drawn.Err;
    return {drawn.Out, drawn.Err};
#else
    return {};
#endif
  }

  // A page that the probe found whole: no script error, nothing loaded from elsewhere.
  static void ExpectSound(const TDrawnPage& Page) {
    EXPECT_EQ(Page.Probed("probe-errors"), "");
    EXPECT_THAT(Page.Log, ::testing::Not(HasSubstr("Uncaught")));
    EXPECT_THAT(Page.Log, ::testing::Not(HasSubstr("ERR_NAME_NOT_RESOLVED")));
    EXPECT_THAT(Page.Dom, ::testing::Not(HasSubstr(" src=")));
    EXPECT_THAT(Page.Dom, ::testing::Not(HasSubstr("<link")));
  }

  // A small run through the stand-in reader: four nodes in a row, node 1 off by one part in
  // 101 at step 1, node 4's pressure set by the user's code, node 3's concentration.
  fs::path SmallRunPage(char Separator) {
    zelvane::testing::TFakeReaderSetup setup;
    setup.NodeCount = 4;
    setup.PresNodes = {{0, 100., 0.}, {1, 200., 0.}, {-4, 0., 0.}};
    setup.ConcNodes = {{2, 0.5}};
    zelvane::testing::ResetFakeReader(setup);
    std::string nodes = zelvane::testing::Head2D;
    for (const int step : {1, 2}) {
      nodes += "## TIME STEP        " + std::to_string(step) +
               "                      Duration:  6.0000E+01 sec      Time:  " +
               std::to_string(60 * step) + ".0 sec\n"
               "##             X              Y       Pressure  Concentration\n";
      for (int node = 0; node < 4; ++node)
        nodes += zelvane::testing::Right(std::to_string(node), 15) +
                 zelvane::testing::Right("0.0", 15) +
                 zelvane::testing::Right(
                     node == 0 && step == 1 ? "101." : std::to_string(100 * (node + 1)), 15) +
                 zelvane::testing::Right("0.5", 15) + "\n";
    }
    const std::string nod = dir_.Write("model.nod", nodes);
    TCheckOptions options;
    options.Reader = &zelvane::testing::FakeReader();
    options.PerStep = options.PerEntry = true;
    options.SeriesBudget = SeriesBudget;
    TReportRun run;
    run.InputFile = "model.inp";
    run.NodeFile = nod;
    run.Results = RunBoundaryCheck(dir_.Write("model.inp", ""), nod, options);
    run.DecimalSeparator = Separator;
    ReadPlaces(run);
    const fs::path page = dir_.Path() / "small.html";
    WriteReport(page.string(), run);
    return page;
  }

  // The page zelvane-check writes for a run.
  fs::path CheckedPage(const fs::path& Input) const {
    const fs::path page = dir_.Path() / (Input.stem().string() + ".html");
    const TProgramRun checked = RunProgram(
        ZELVANE_CHECK_PROGRAM, {"--no-progress", "--report", page.string(), Input.string()},
        dir_.Path());
    EXPECT_NE(checked.Status, 1) << checked.Err;
    EXPECT_NE(checked.Status, 2) << checked.Err;
    return page;
  }

  zelvane::testing::TTempDir dir_;
  fs::path saved_;
};

TEST_F(ReportInBrowser, ASmallRunDrawsEveryMarkWithItsTooltipTableAndSeries) {
  const TDrawnPage page = Draw(SmallRunPage(','));
  ExpectSound(page);
  // Two steps, each with its worst and best of both lists.
  EXPECT_EQ(page.Count("mark worst"), 4u);
  EXPECT_EQ(page.Count("mark best"), 4u);
  EXPECT_EQ(page.Count("mark changed"), 0u);
  // Nodes 1 and 2 compared for pressure, node 3 for concentration; node 4's entry is the
  // user's and has no place of its own, but its node is one of the model's.
  EXPECT_EQ(page.Count("mark entry"), 3u);
  EXPECT_EQ(page.Count("mark bg"), 4u);
  EXPECT_EQ(page.Count("mark boundary list0"), 3u);
  EXPECT_EQ(page.Count("mark boundary list1"), 1u);

  // The locale's separator in the tooltip as in the tables.
  EXPECT_EQ(page.Probed("probe-tip-worst"),
            "Node 1, pressure\nworst of time step 1, t = 60 s\nSpecified value: 100\n"
            "Calculated value: 101\nRelative difference: 0,00995\nAbsolute difference: 1\n"
            "Matching digits: 3");
  EXPECT_THAT(page.Probed("probe-tip-boundary"), HasSubstr("X = 0, Y = 0"));
  EXPECT_THAT(page.Probed("probe-tip-entry"), HasSubstr("worst at time step 1, t = 60 s"));
  // Sorted by node, descending; the first row's values over the run.
  EXPECT_EQ(page.Probed("probe-sorted"), "2 1");
  EXPECT_THAT(page.Probed("probe-series"),
              HasSubstr("Node 2, pressure: specified and calculated values over the run"));
  EXPECT_EQ(page.Count("mark calc"), 2u);
  // Node 2's values over the run: equal at both steps.
  EXPECT_EQ(page.Probed("probe-tip-series"),
            "Node 2, pressure\ntime step 2, t = 120 s\nSpecified value: 200\n"
            "Calculated value: 200\nRelative difference: 0\nAbsolute difference: 0\n"
            "Matching digits: equal values");
  EXPECT_EQ(page.Count("mark specified"), 2u);
}

// A run that starts at 1e10 s: the node file's headers print every step at 1.0000E+10, the
// model's own times (from the file list's starting time and steps) tell them apart, and the
// axis counts from the first printed step. Its time-dependent file sets node 3's pressure from
// step 1 on.
TEST_F(ReportInBrowser, LargeTimesAreCountedFromTheFirstPrintedStep) {
  zelvane::testing::TInputSketch input;
  input.Dataset6 =
      "2 1 1\n"
      "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n"
      "'RAISE' 'STEP LIST' 1 1\n"
      "-\n";
  dir_.Write("model.inp", input.Text());
  dir_.Write("model.bcs", "'RAISE'\n'raise' 0 0 1 0\n3 5.0 0.0357\n0\n");
  std::string nodes = zelvane::testing::Head2D;
  for (const char* step : {"1", "2", "3"}) {
    nodes += zelvane::testing::Step(step);
    for (int node = 1; node <= 6; ++node)
      nodes += zelvane::testing::Line2D(node == 3 ? "5.001E+00" : "9.8E+03", "3.57E-02");
  }
  dir_.Write("model.nod", nodes);
  dir_.Write("HALVO.FIL",
             "INP 50 'model.inp'\nICS 55 'model.ics'\nNOD 30 'model.nod'\nBCS 80 'model.bcs'\n");
  dir_.Write("model.ics", "# starting time\n1.0E+10\n");
  const TDrawnPage page = Draw(CheckedPage(dir_.Path() / "model.inp"));
  ExpectSound(page);
  EXPECT_THAT(page.Dom, HasSubstr(">Time since time step 1 (t = 10000000060 s), s<"));
  EXPECT_EQ(page.Count("mark worst"), 3u) << "the pressures of three steps";
  EXPECT_THAT(page.Probed("probe-tip-worst"), HasSubstr("t = 10000000060 s"));
  EXPECT_EQ(page.Count("mark changed"), 1u) << "step 1, the first printed";
}

// The bundled runs: the cross-section, and the 3-D block whose 30 pressure nodes on one face
// stand apart only when seen along X, and whose 42 temperature nodes on its top only along Z.
TEST_F(ReportInBrowser, TheBundledRunsShowEveryBoundaryNodeApartInSomeView) {
  const fs::path examples = ZELVANE_EXAMPLES_DIR;
  const TDrawnPage coastal = Draw(CheckedPage(examples / "coastal-2d" / "coastal.inp"));
  ExpectSound(coastal);
  EXPECT_EQ(coastal.Count("mark worst"), 8u) << "4 printed steps, 2 lists";
  EXPECT_EQ(coastal.Count("mark entry"), 21u);
  EXPECT_EQ(coastal.Count("mark bg"), 286u);
  EXPECT_THAT(coastal.Dom, HasSubstr(">Model time (s)<"));

  const TDrawnPage cooling = Draw(CheckedPage(examples / "cooling-3d" / "cooling.inp"));
  ExpectSound(cooling);
  EXPECT_EQ(cooling.Count("mark entry"), 72u);
  // Seen along Z, Y and X: 6 + 5 + 30 pressure marks, 42 + 7 + 6 temperature marks.
  EXPECT_EQ(cooling.Count("mark boundary list0"), 41u);
  EXPECT_EQ(cooling.Count("mark boundary list1"), 55u);
  EXPECT_EQ(cooling.Count("mark bg"), 3u * 210u);
  EXPECT_THAT(cooling.Probed("probe-tip-boundary"), HasSubstr("Behind it in this view"));
}

TEST_F(ReportInBrowser, TheRealRunsDrawWithoutErrorAndMarkTheirChanges) {
  const fs::path runs = zelvane::testing::RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "../shared/real-runs is absent";
  struct TRealRun {
    std::size_t ChangeMarks;
    const char* Phrase;  // one the drawn page holds
  };
  const std::map<std::string, TRealRun> real = {
      {"henry/henry.inp",
       {0, "The run has no concentration/temperature entries: there is nothing to draw for "
           "that list."}},
      // Steps 3 (which the node file does not print) and 10, both lists.
      {"changing-sea-level/HALVO.FIL", {4, ">Model time (s)<"}},
      // The pressure at step 0 (the later ones the model ignores under steady flow), the
      // concentrations at steps 2 and 4.
      {"steady-flow/test.inp", {3, ">Model time (s)<"}},
      // Pressures at steps 2, 4 and 6, concentrations at 4 and 6; steps 9 and 11 lie beyond
      // the run's last step.
      {"restart/cold/e1-cold-6-steps.inp", {5, ">Model time (s)<"}},
      // Step 8 of both lists: the later changes fall on steps the node file does not print,
      // and a warm start's step times are not known beside them.
      {"restart/warm/HALVO.FIL", {2, "The times are those the node file prints, to five digits"}}};
  for (const auto& [run, expected] : real) {
    SCOPED_TRACE(run);
    const TDrawnPage page = Draw(CheckedPage(runs / run));
    ExpectSound(page);
    EXPECT_GT(page.Count("mark worst"), 0u);
    EXPECT_EQ(page.Count("mark changed"), expected.ChangeMarks);
    EXPECT_THAT(page.Dom, HasSubstr(expected.Phrase));
    EXPECT_THAT(page.Probed("probe-tip-worst"), HasSubstr("Matching digits: "));
  }
}

}  // namespace
}  // namespace zelvane::report
