#include "report_page.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <memory>
#include <string_view>

#include "check_errors.h"
#include "check_notes.h"
#include "path_rules.h"
#include "report_charts.h"
#include "report_data.h"
#include "result_texts.h"

namespace zelvane::report {
namespace {

// Text for the page: characters that would be markup escaped, and bytes that are no UTF-8
// (a file name of another encoding) replaced.
std::string Html(std::string_view Text) {
  const std::string valid =
      QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())).toUtf8().toStdString();
  std::string out;
  out.reserve(valid.size());
  for (const char c : valid) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Row(std::initializer_list<std::string> Cells, const char* Cell = "td") {
  std::string row = "<tr>";
  for (const std::string& cell : Cells)
    row += std::string("<") + Cell + ">" + cell + "</" + Cell + ">";
  return row + "</tr>\n";
}

std::string FilesTable(const TReportRun& Run) {
  std::string table = "<table class=\"files\">\n";
  table += Row({"Input file", Html(Run.InputFile)});
  table += Row({"Node file", Html(Run.NodeFile)});
  if (!Run.Results.FileList.empty()) {
    table += Row({"File list", Html(Run.Results.FileList)});
    std::string files;
    for (const std::string& file : Run.Results.BoundaryFiles)
      files += (files.empty() ? "" : "<br/>") + Html(file);
    table += Row({"Time-dependent boundary files", files.empty() ? "none" : files});
  }
  return table + "</table>\n";
}

std::string ExtremesTable(const TCheckResults& Results, char Separator) {
  const bool head = HasHeadDifferences(Results);
  std::string table = "<table class=\"extremes\">\n<tr><th></th>";
  for (const std::string_view column : ResultColumns) table += "<th>" + Html(column) + "</th>";
  if (head) table += "<th>" + Html(HeadColumn) + "</th>";
  table += "<th>Time Step</th></tr>\n";
  for (const TResultRow& row : ResultRows) {
    const TBoundaryExtreme& extreme = Results.*row.Extreme;
    const bool compared = Results.*row.Compared;
    const TExtremeTexts texts = ExtremeTexts(extreme, Separator);
    const auto cell = [compared](const std::string& Text) {
      return "<td>" + (compared ? Html(Text) : std::string()) + "</td>";
    };
    table += "<tr><td>" + Html(row.Label) + "</td>" + cell(texts.RelativeDifference) +
             cell(texts.Node) + cell(texts.Specified) + cell(texts.Calculated) +
             cell(texts.MatchingDigits) + cell(texts.AbsoluteDifference) +
             (head ? cell(texts.HeadDifference) : std::string()) +
             cell(std::to_string(extreme.TimeStep)) + "</tr>\n";
  }
  return table + "</table>\n";
}

std::string Notes(const TCheckResults& Results) {
  std::string notes;
  for (const TCheckNote& note : Results.Notes)
    notes += std::string(IsWarning(note.Kind) ? "<p class=\"note warning\">" : "<p class=\"note\">") +
             Html(NoteSentence(note.Text)) + "</p>\n";
  return notes;
}

// The entries of a list that were never compared, named by their nodes.
std::string NeverCompared(const std::vector<TEntryDigits>& Entries, const char* List) {
  std::string nodes;
  int count = 0;
  for (const TEntryDigits& entry : Entries)
    if (!entry.Worst) {
      nodes += (count++ == 0 ? "" : ", ") + std::to_string(entry.Node);
    }
  if (count == 0) return {};
  return std::string("<p class=\"note\">Never compared (inactive throughout, or set by the "
                     "user's own code), ") +
         List + ": " + (count == 1 ? "node " : "nodes ") + nodes + ".</p>\n";
}

const char* const Style =
    "body{font-family:sans-serif;margin:2em;color:#222;max-width:60em}"
    "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.6em}"
    "table{border-collapse:collapse;margin:0.5em 0}"
    "td,th{padding:0.2em 0.8em;text-align:left;border-bottom:1px solid #ddd}"
    "table.extremes td{font-variant-numeric:tabular-nums}"
    "p.note{color:#555}p.warning{color:#a00;font-weight:bold}svg{display:block;max-width:100%;height:auto}";

}  // namespace

std::string ReportPage(const TReportRun& Run) {
  const TCheckResults& results = Run.Results;
  const std::string input(BareNameOf(Run.InputFile, NativePathStyle()));
  const std::string node(BareNameOf(Run.NodeFile, NativePathStyle()));
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>Zelvane "
      "report: " + Html(input) + "</title>\n<style>" + Style + "</style>\n</head>\n<body>\n";
  page += "<h1>Zelvane: " + Html(input) + " and " + Html(node) + "</h1>\n";
  page += FilesTable(Run);
  page += "<h2>Largest and smallest differences</h2>\n";
  page += ExtremesTable(results, Run.DecimalSeparator) + Notes(results);

  page += "<h2>When: matching digits over the run</h2>\n";
  page += "<p>For each printed time step, the worst and the best matching digits of each list; "
          "the band marks six to eight digits.</p>\n";
  page += results.Steps.empty() ? std::string("<p class=\"note\">No time step was compared.</p>\n")
                                : StepChartSvg(StepChartOf(results)) + "\n";

  page += "<h2>Where: matching digits per boundary node</h2>\n";
  const TNodeChart nodes = NodeChartOf(results);
  page += NodeChartSvg(nodes) + "\n";
  page += NeverCompared(nodes.Pressure, "pressure");
  page += NeverCompared(nodes.Concentration, "concentration/temperature");

  page += "<h2>Where: the boundary nodes at their places</h2>\n";
  const TMapChart map = MapChartOf(results, Run.Places);
  page += map.Nodes.empty()
              ? std::string("<p class=\"note\">The node file has no coordinate columns (X and Y, "
                            "or X and Z).</p>\n")
              : MapChartSvg(map) + "\n";
  return page + "</body>\n</html>\n";
}

namespace {

// Qt's own notes (no runtime folder, what the offscreen platform cannot do) are no business of
// the user's while the charts are drawn.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

class TQuietQt {
 public:
  TQuietQt() : Previous_(qInstallMessageHandler(Quiet)) {}
  ~TQuietQt() { qInstallMessageHandler(Previous_); }
  TQuietQt(const TQuietQt&) = delete;
  TQuietQt& operator=(const TQuietQt&) = delete;

 private:
  QtMessageHandler Previous_;
};

}  // namespace

void WriteReport(const std::string& FileName, const TReportRun& Run) {
  const TQuietQt quiet;
  std::unique_ptr<QApplication> application;
  if (QCoreApplication::instance() == nullptr) {
    // The charts are drawn without a display.
    static int argc = 1;
    static char name[] = "zelvane-check";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QApplication>(argc, argv);
  }
  const std::string page = ReportPage(Run);
#ifdef _WIN32
  QSaveFile file(QString::fromUtf8(FileName.data(), static_cast<qsizetype>(FileName.size())));
#else
  QSaveFile file(QFile::decodeName(QByteArray(FileName.data(), static_cast<qsizetype>(FileName.size()))));
#endif
  const auto fail = [&] {
    throw ECheckFailure("Cannot write the report " + FileName + ": " +
                        file.errorString().toStdString());
  };
  if (!file.open(QIODevice::WriteOnly)) fail();
  if (file.write(page.data(), static_cast<qint64>(page.size())) !=
      static_cast<qint64>(page.size()))
    fail();
  if (!file.commit()) fail();
}

}  // namespace zelvane::report
