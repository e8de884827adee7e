/*
 * Builds the report as one HTML page and writes it to a file. WriteReport lets ReportPage put the
 * page together in reading order and passes the text to ReplaceFileContent. The tables are
 * finished HTML, while the charts get empty elements, with the JSON from PageData and the scripts
 * at the end of the page. Table rows and JSON are tied together by the number of the list and the
 * position in it, so the two must change together. File names and notes pass through Html before
 * they enter the page.
 */
#include "report_page.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "check_errors.h"
#include "check_notes.h"
#include "comparison/boundary_comparison.h"
#include "comparison/worst_entries.h"
#include "numbers/number_text.h"
#include "path_rules.h"
#include "replace_file.h"
#include "report_assets.h"
#include "report_data.h"
#include "result_texts.h"

namespace zelvane::report {
namespace {

// The length of the UTF-8 sequence at Text[At], or 0 where the bytes there are no valid one.
std::size_t Utf8Length(std::string_view Text, std::size_t At) {
  const auto byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
  // At must lie inside Text; only the bytes after the first are checked against its end.
  const unsigned char lead = byte(At);
  if (lead < 0x80) return 1;
  // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start an overlong one, so
  // they give 0. The bytes E2 82 AC give 3; a lone E4 before a plain letter gives 0, as the letter
  // continues nothing.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || At + length > Text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(At + i) & 0xC0) != 0x80) return 0;
  // Single bytes have returned above, so the length is at least 2 and this byte has been checked
  // to exist.
  const unsigned char second = byte(At + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
    return 0;  // overlong, a surrogate, or beyond U+10FFFF
  return length;
}

// Text for the page: characters that would be markup escaped, and bytes that are no UTF-8
// (a file name of another encoding) replaced.
std::string Html(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size();) {
    const std::size_t length = Utf8Length(Text, i);
    // One bad byte is replaced and the next is judged anew, so a valid character right after it is
    // kept.
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(Text.substr(i, length));
      i += length;
      continue;
    }
    // Only single-byte characters get here. Both kinds of quote are escaped too, so that the
    // result can also stand in an attribute value.
    switch (const char c = Text[i++]) {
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

// The cells go in as they stand, so the caller escapes them; this lets a cell hold markup, such as
// the line breaks between the boundary files.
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
  // Without a file list the two further rows are left out; with a list but no boundary files, the
  // second one says "none".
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
  // Decides for the heading and the rows alike, so that their columns agree. The cells below must
  // also keep the order of ResultColumns, which supplies the heading's texts.
  const bool head = HasHeadDifferences(Results);
  std::string table = "<table class=\"extremes\">\n<tr><th></th>";
  for (const std::string_view column : ResultColumns) table += "<th>" + Html(column) + "</th>";
  if (head) table += "<th>" + Html(HeadColumn) + "</th>";
  table += "<th>Time Step</th></tr>\n";
  for (const TResultRow& row : ResultRows) {
    const TBoundaryExtreme& extreme = ExtremeOf(Results, row);
    const bool compared = RowCompared(Results, row);
    const TExtremeTexts texts = ExtremeTexts(extreme, Separator);
    // A row that was not compared keeps its cells but leaves them empty, the time step included,
    // so that an extreme never filled shows no figures.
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

// The notes that say the verdict covers less than the run (Banner), or the others.
std::string Notes(const TCheckResults& Results, bool Banner) {
  // ReportPage calls this once with each value of Banner, so a note stands either at the top of
  // the page or under the table of extremes.
  std::string notes;
  for (const TCheckNote& note : Results.Notes)
    if (IsWarning(note.Kind) == Banner)
      notes += std::string(Banner ? "<p class=\"banner\" role=\"alert\">" : "<p class=\"note\">") +
               Html(NoteSentence(note.Text)) + "</p>\n";
  return notes;
}

// A number for sorting a table's column by, as the browser reads it back.
std::string SortKey(double Value) {
  char text[32];
  // The shortest text that reads back as the same double, with a point as decimal mark whatever
  // separator the page shows; the buffer has room for the longest such text.
  const auto end = std::to_chars(text, text + sizeof text, Value);
  return std::string(text, end.ptr);
}

std::string SortedCell(double Value, const std::string& Text) {
  return "<td data-v=\"" + SortKey(Value) + "\">" + Html(Text) + "</td>";
}

// The model time of a printed step, as the step chart takes it.
std::optional<double> TimeOfStep(const TCheckResults& Results, int32_t Step) {
  // ComputedTime goes before Time. The result is empty both for a step with neither and for one
  // that is not among the printed steps.
  for (const TStepExtremes& step : Results.Steps)
    if (step.TimeStep == Step) return step.ComputedTime ? step.ComputedTime : step.Time;
  return std::nullopt;
}

std::string WorstTable(const TCheckResults& Results, TBoundaryList List, char Separator) {
  const bool Pressure = List == TBoundaryList::Pressure;
  const std::vector<TEntryWorst>& entries = Results.Lists[List].Entries;
  // EntriesWithSeries keeps this many entries however long their series are, so the rows of the
  // table have values to show on a click.
  const std::vector<std::size_t> worst = WorstEntries(entries, SeriesEntries);
  const char* list = Pressure ? "pressure" : "concentration/temperature";
  if (worst.empty()) return {};
  const bool head = Pressure && HasHeadDifferences(Results);
  // The attribute data-list is the list's place in the "lists" array of PageData: 0 for pressure,
  // 1 for concentration/temperature.
  std::string table = std::string("<h3>") + (Pressure ? "Pressure" : "Concentration/temperature") +
                      ": the " + std::to_string(worst.size()) + " worst of " +
                      std::to_string(entries.size()) + (entries.size() == 1 ? " entry" : " entries") +
                      "</h3>\n<table class=\"worst sortable\" data-list=\"" +
                      (Pressure ? "0" : "1") + "\">\n<thead><tr><th>Node</th><th>Time Step</th>"
                      "<th>Time (s)</th><th>Specified Value</th><th>Calculated Value</th>"
                      "<th>Relative Difference</th><th>Matching Digits</th>"
                      "<th>Absolute Difference</th>";
  if (head) table += "<th>" + Html(HeadColumn) + "</th>";
  table += "</tr></thead>\n<tbody>\n";
  for (const std::size_t i : worst) {
    const TBoundaryExtreme& extreme = entries[i].Worst;
    const TExtremeTexts texts = ExtremeTexts(extreme, Separator);
    const std::optional<double> time = TimeOfStep(Results, extreme.TimeStep);
    // No count means equal values. Their cell gets 99 as its key below, so that they sort as a
    // high count and not as a blank.
    const std::optional<int32_t> digits = MatchingDigitCount(extreme.RelativeDifference);
    // The attribute data-entry is the position in the list, as "entry" is in the JSON's series, so
    // a row still leads to its own values after the table has been sorted.
    table += "<tr data-entry=\"" + std::to_string(i) + "\" title=\"Click for the " + list +
             " of node " + texts.Node + " over the run\">" +
             SortedCell(extreme.NodeIndex + 1, texts.Node) +
             SortedCell(extreme.TimeStep, std::to_string(extreme.TimeStep)) +
             (time ? SortedCell(*time, NumberText(*time, Separator)) : "<td data-v=\"\"></td>") +
             SortedCell(extreme.Specified, texts.Specified) +
             SortedCell(extreme.Calculated, texts.Calculated) +
             SortedCell(extreme.RelativeDifference, texts.RelativeDifference) +
             SortedCell(digits ? *digits : 99, texts.MatchingDigits) +
             SortedCell(extreme.AbsoluteDifference, texts.AbsoluteDifference);
    // A missing head difference still takes up a cell, with an empty key, so that the row has as
    // many cells as the heading.
    if (head)
      table += extreme.HeadDifference ? SortedCell(*extreme.HeadDifference, texts.HeadDifference)
                                      : "<td data-v=\"\"></td>";
    table += "</tr>\n";
  }
  return table + "</tbody></table>\n";
}

// The entries of a list that were never compared, by their nodes, under each reason.
std::string NeverCompared(const TCheckResults& Results, TBoundaryList List) {
  const bool Pressure = List == TBoundaryList::Pressure;
  const std::vector<TEntryWorst>& entries = Results.Lists[List].Entries;
  // A vector and not a map, so that the reasons stand in the order in which the list first meets
  // them, and the nodes under each in list order.
  std::vector<std::pair<std::string_view, std::vector<int32_t>>> byReason;
  for (const TEntryWorst& entry : entries) {
    if (entry.Compared) continue;
    const std::string_view reason = NeverComparedReason(Results, entry, List);
    auto at = byReason.begin();
    while (at != byReason.end() && at->first != reason) ++at;
    // Inserting may move the elements, so the position is taken anew from the result.
    if (at == byReason.end()) at = byReason.insert(at, {reason, {}});
    at->second.push_back(entry.Node);
  }
  std::string text;
  for (const auto& [reason, nodes] : byReason) {
    std::string list;
    for (const int32_t node : nodes) list += (list.empty() ? "" : ", ") + std::to_string(node);
    text += std::string("<p class=\"note\">Never compared, ") +
            (Pressure ? "pressure" : "concentration/temperature") + " (" + Html(reason) +
            "): " + (nodes.size() == 1 ? "node " : "nodes ") + list + ".</p>\n";
  }
  return text;
}

// Why a chart has nothing to draw, or empty where it has something.
std::string NothingToDraw(const TReportRun& Run, std::string_view Chart) {
  const TCheckResults& results = Run.Results;
  // These two charts need a compared value in either list. The map, which any other name stands
  // for, needs only places, so it can appear for a run in which nothing was compared.
  if (Chart == "steps" || Chart == "entries") {
    if (results.Steps.empty() || (!results.Lists[TBoundaryList::Pressure].Compared &&
                                  !results.Lists[TBoundaryList::Concentration].Compared))
      return results.NodeFile.TimeStepHeaders == 0
                 ? "The node file holds no time step: there is nothing to draw."
                 : "No value was compared: there is nothing to draw.";
    return {};
  }
  if (Run.Places) return {};
  // The most basic cause comes first: a file without time steps has no coordinates to give either,
  // and blaming its columns would mislead the reader.
  if (results.NodeFile.BlocksRead == 0 && results.NodeFile.TimeStepHeaders == 0)
    return "The node file holds no time step, so it gives no places of nodes: there is no map.";
  if (results.Lists[TBoundaryList::Pressure].Entries.empty() &&
      results.Lists[TBoundaryList::Concentration].Entries.empty())
    return "The run has no boundary entries: there is no map.";
  return "The node file has no coordinate columns (X and Y, or X and Z): there is no map.";
}

std::string Chart(const TReportRun& Run, std::string_view Name, std::string_view Intro) {
  // Either the reason stands on the page or an empty element with Name as its id, where the chart
  // is to be drawn. The reasons are fixed texts, so they go in without Html.
  const std::string nothing = NothingToDraw(Run, Name);
  if (!nothing.empty()) return "<p class=\"nothing\">" + nothing + "</p>\n";
  return "<p>" + std::string(Intro) + "</p>\n<div class=\"chart\" id=\"" + std::string(Name) +
         "\"></div>\n";
}

}  // namespace

std::string ReportPage(const TReportRun& Run) {
  const TCheckResults& results = Run.Results;
  // The title and heading take the bare names; the table of files gives the names in full, as the
  // run has them.
  const std::string input(BareNameOf(Run.InputFile, NativePathStyle()));
  const std::string node(BareNameOf(Run.NodeFile, NativePathStyle()));
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
      "<meta name=\"viewport\" content=\"width=device-width\"/>\n<title>Zelvane report: " +
      Html(input) + "</title>\n<style>\n" + std::string(PageStyle) + "</style>\n</head>\n<body>\n";
  page += "<h1>Zelvane: " + Html(input) + " and " + Html(node) + "</h1>\n";
  page += "<noscript><p class=\"nothing\">The charts of this page need JavaScript.</p></noscript>\n";
  page += Notes(results, true);
  page += FilesTable(Run);
  page += "<h2>Largest and smallest differences</h2>\n";
  page += ExtremesTable(results, Run.DecimalSeparator) + Notes(results, false);

  page += "<h2>When: matching digits over the run</h2>\n";
  page += Chart(Run, "steps",
                "For each printed time step, the entry of each list that matched worst and the "
                "one that matched best. The band marks six to eight digits.");
  page += "<h2>Where: matching digits of each boundary entry</h2>\n";
  page += Chart(Run, "entries",
                "Each entry's worst matching digits over the run, by its node. Click a mark for "
                "its values over the run.");
  page += "<h2>Where: the boundary nodes at their places</h2>\n";
  page += Chart(Run, "map",
                "The model's nodes in grey, its boundary nodes coloured by their worst matching "
                "digits. Click a mark for its values over the run.");
  page += "<div id=\"series\"></div>\n";

  // Both tables are built before their heading, so that the heading is left out when neither list
  // has a row. The entries never compared are handled the same way.
  const std::string worst = WorstTable(results, TBoundaryList::Pressure, Run.DecimalSeparator) +
                            WorstTable(results, TBoundaryList::Concentration, Run.DecimalSeparator);
  if (!worst.empty())
    page += "<h2>The worst entries</h2>\n<p>Click a heading to sort by it, a row for its "
            "values over the run.</p>\n" + worst;
  const std::string never =
      NeverCompared(results, TBoundaryList::Pressure) +
      NeverCompared(results, TBoundaryList::Concentration);
  if (!never.empty()) page += "<h2>Entries never compared</h2>\n" + never;

  // The order matters: scripts run where they stand, so the chart elements and the data come
  // first, and the library comes before the script that draws with it. The library and script go
  // in as they stand, so neither may contain a closing script tag.
  page += "<script type=\"application/json\" id=\"zelvane-data\">" + PageData(Run) +
          "</script>\n<script>\n" + std::string(ChartLibrary) + "\n</script>\n<script>\n" +
          std::string(PageScript) + "</script>\n</body>\n</html>\n";
  return page;
}

void WriteReport(const std::string& FileName, const TReportRun& Run) {
  // The page is complete before the file is touched, so an exception while building it leaves an
  // earlier report alone. A failed write comes back as a text and is turned into an exception
  // here.
  const std::string reason = ReplaceFileContent(FileName, ReportPage(Run));
  if (!reason.empty()) throw ECheckFailure("Cannot write the report " + FileName + ": " + reason);
}

}  // namespace zelvane::report
