// The report page: well-formed, self-contained, with its charts inline as SVG, from runs of
// small node files.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <QString>
#include <QXmlStreamReader>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check_errors.h"
#include "check_run.h"
#include "fake_boundary_reader.h"
#include "node_file/node_places.h"
#include "node_file_text.h"
#include "report_data.h"
#include "report_page.h"
#include "test_files.h"

namespace zelvane::report {
namespace {

using ::testing::HasSubstr;
using zelvane::testing::Right;

// A data line with X, Y, pressure and concentration in fields of 15 characters.
std::string Line(double X, double Y, const char* Pressure, const char* Concentration) {
  return Right(std::to_string(X), 15) + Right(std::to_string(Y), 15) + Right(Pressure, 15) +
         Right(Concentration, 15) + "\n";
}

std::string Block(int Step, bool Coordinates, const char* FirstPressure) {
  std::string block = zelvane::testing::Step(std::to_string(Step));
  block.pop_back();
  block += "                      Duration:  6.0000E+01 sec      Time:  " +
           std::to_string(60 * Step) + ".0 sec\n";
  if (Coordinates) block += "##             X              Y       Pressure  Concentration\n";
  block += Line(0, 0, FirstPressure, "0.5") + Line(1, 0, "200.", "0.5") +
           Line(2, 0, "300.", "0.5") + Line(3, 0, "400.", "0.5");
  return block;
}

struct TPageCase {
  std::string Name;
  bool Coordinates;
  std::size_t Charts;
  std::vector<const char*> Phrases;
};

const TPageCase PageCases[] = {
    {"WithCoordinatesAllThreeCharts", true, 3,
     {"Never compared (inactive throughout, or set by the user's own code), pressure: node 4.",
      "Matching digits over the run", "<th>Absolute Difference</th>",
      "<tr><td>Max Absolute Pressure Difference</td><td>0.00995024875621891</td><td>1</td>",
      "<p class=\"note\">Raise GNUP from 0.1 to 5000: the worst specified pressure other than 0 "
      "matches 3 digits (node 1 at time step 1)"}},
    {"WithoutCoordinatesTheMapSaysWhy", false, 2,
     {"The node file has no coordinate columns (X and Y, or X and Z).",
      "Matching digits over the run"}},
};

void PrintTo(const TPageCase& c, std::ostream* out) { *out << c.Name; }

class ReportPage : public ::testing::TestWithParam<TPageCase> {
 protected:
  void SetUp() override { saved_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(saved_); }

  TReportRun Run(bool Coordinates) {
    zelvane::testing::TFakeReaderSetup setup;
    setup.NodeCount = 4;
    // Node 1 off by one part in 101 at step 1; node 4's pressure is set by the user's code.
    setup.PresNodes = {{0, 100., 0.}, {1, 200., 0.}, {-4, 0., 0.}};
    setup.ConcNodes = {{2, 0.5}};
    setup.RunControl.Parameters.GNUP = 0.1;
    setup.RunControl.Parameters.GNUU = 1.0;
    zelvane::testing::ResetFakeReader(setup);
    const std::string nod = dir_.Write(
        "model.nod", zelvane::testing::Head2D + Block(1, Coordinates, "101.") +
                         Block(2, Coordinates, "100."));
    TCheckOptions options;
    options.Reader = &zelvane::testing::FakeReader();
    options.PerStep = true;
    options.PerEntry = true;
    TReportRun run;
    run.InputFile = "runs/a<b&c>.inp";
    run.NodeFile = nod;
    run.Results = RunBoundaryCheck(dir_.Write("model.inp", ""), nod, options);
    run.Places = ReadNodePlaces(nod, BoundaryNodeIndices(run.Results), '.');
    return run;
  }

  zelvane::testing::TTempDir dir_;
  std::filesystem::path saved_;
};

// The elements named Name at any depth, and whether the text is well-formed XML.
std::size_t CountElements(const std::string& Text, const QString& Name, QString& Error) {
  QXmlStreamReader xml(QString::fromStdString(Text));
  std::size_t count = 0;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == Name) ++count;
  Error = xml.hasError() ? xml.errorString() : QString();
  return count;
}

TEST_P(ReportPage, IsWellFormedSelfContainedAndHasItsCharts) {
  const TPageCase& c = GetParam();
  const std::string page = zelvane::report::ReportPage(Run(c.Coordinates));

  QString error;
  EXPECT_EQ(CountElements(page, QStringLiteral("svg"), error), c.Charts);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(CountElements(page, QStringLiteral("html"), error), 1u);

  // Each picture stands on its own as SVG too.
  std::size_t from = 0;
  for (std::size_t i = 0; i < c.Charts; ++i) {
    const std::size_t start = page.find("<svg", from);
    const std::size_t end = page.find("</svg>", start);
    ASSERT_NE(end, std::string::npos);
    const std::string svg = page.substr(start, end + 6 - start);
    EXPECT_EQ(CountElements(svg, QStringLiteral("svg"), error), 1u);
    EXPECT_TRUE(error.isEmpty()) << "chart " << i << ": " << error.toStdString();
    EXPECT_THAT(svg, HasSubstr("<text")) << "chart " << i << " has no axis or legend text";
    from = end;
  }

  // Nothing is loaded from elsewhere: the pictures refer only to their own parts.
  const auto holds = [&page](std::string_view text) {
    return page.find(text) != std::string::npos;
  };
  for (const char* outside : {"<script", "<link", "<img", "src=", "href=\"http", "url(http",
                              "https:", "@import"})
    EXPECT_FALSE(holds(outside)) << outside;
  EXPECT_TRUE(holds("<h1>Zelvane: a&lt;b&amp;c&gt;.inp and model.nod</h1>"));
  EXPECT_TRUE(holds("<td>Max Relative Pressure Difference</td><td>0.00995024875621891"
                    "</td><td>1</td><td>100</td><td>101</td><td>3</td><td>1</td>"));
  for (const char* phrase : c.Phrases) EXPECT_TRUE(holds(phrase)) << phrase;
}

INSTANTIATE_TEST_SUITE_P(Runs, ReportPage, ::testing::ValuesIn(PageCases),
                         [](const auto& info) { return info.param.Name; });

TEST(ReportFile, IsWrittenWholeOrTheFailureSaysWhy) {
  zelvane::testing::TTempDir dir;
  TReportRun run;
  run.InputFile = "model.inp";
  run.NodeFile = "model.nod";
  const std::string path = (dir.Path() / "report.html").string();
  WriteReport(path, run);
  std::ifstream in(path, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), zelvane::report::ReportPage(run));

  const std::string nowhere = (dir.Path() / "missing" / "report.html").string();
  try {
    WriteReport(nowhere, run);
    ADD_FAILURE() << "a report was written into a missing folder";
  } catch (const ECheckFailure& e) {
    EXPECT_THAT(e.Message(), HasSubstr("Cannot write the report " + nowhere + ": "));
  }
}

}  // namespace
}  // namespace zelvane::report
