/*
 * Turns a checked run into the JSON text that the page carries for its charts. PageData joins the
 * results of StepsJson, ListJson for both lists, and PlacesJson, and writes them in a form a
 * script element can hold. The figures go out as columns, arrays in which one position stands for
 * the same step, entry, point or node throughout, with null where there is no figure.
 * NeverComparedReason also serves the text of the page, so both give the same words.
 */
#include "report_data.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "comparison/boundary_comparison.h"
#include "comparison/worst_entries.h"

namespace zelvane::report {
namespace {

using nlohmann::json;

// A difference as the charts' hover shows it: three significant digits are plenty beside the
// table's fifteen, and keep a long run's page small.
double Rounded(double Value) {
  char text[32];
  // Written with three significant digits and read back: 0.00123456 becomes 0.00123, and 123456
  // becomes 123000.
  const auto end = std::to_chars(text, text + sizeof text, Value, std::chars_format::general, 3);
  double rounded = Value;
  std::from_chars(text, end.ptr, rounded);
  return rounded;
}

// A number as JSON: whole numbers without a fraction, so that "45000.0" takes no more room than
// it needs.
json Number(double Value) {
  // Below 9.0e15 a double holds whole numbers exactly, and int64_t has room for them. NaN and
  // infinity fail the test and stay doubles, which the JSON library writes as null.
  if (Value == std::trunc(Value) && std::fabs(Value) < 9.0e15)
    return json(static_cast<int64_t>(Value));
  return json(Value);
}

json Digits(double RelativeDifference) {
  const std::optional<int32_t> digits = MatchingDigitCount(RelativeDifference);
  return digits ? json(*digits) : json(nullptr);
}

// The specified values a list's extremes and series name, each once: an entry holds few values
// over a run, so the columns give each one's place here instead of the value.
class TValueTable {
 public:
  // Gives the place of Value, adding it at the end if it is new: 5, 7, 5 give the places 0, 1, 0
  // and the table 5, 7. Nothing is removed or moved, so a place once given stays right.
  std::size_t At(double Value) {
    const auto [at, added] = Places_.try_emplace(Value, Values_.size());
    if (added) Values_.push_back(Number(Value));
    return at->second;
  }
  const json& Json() const { return Values_; }

 private:
  std::map<double, std::size_t> Places_;
  json Values_ = json::array();
};

// Columns of extremes: node, specified value (its place in the list's table of values),
// calculated value, relative and absolute difference, and matching digits (null where the
// values are equal). The head differences stand in the tables of the page.
struct TExtremeColumns {
  json Node = json::array(), Specified = json::array(), Calculated = json::array(),
       Relative = json::array(), Absolute = json::array(), Digits = json::array();

  // Adds one element to each column, null for a missing extreme, so that the columns keep the same
  // length. Full keeps the differences unrounded, as the entries' worst values need; the step
  // columns take them rounded.
  void Add(const std::optional<TBoundaryExtreme>& Extreme, bool Full, TValueTable& Values) {
    if (!Extreme) {
      for (json* column : {&Node, &Specified, &Calculated, &Relative, &Absolute, &Digits})
        column->push_back(nullptr);
      return;
    }
    Node.push_back(Extreme->NodeIndex + 1);
    Specified.push_back(Values.At(Extreme->Specified));
    Calculated.push_back(Number(Extreme->Calculated));
    Relative.push_back(Number(Full ? Extreme->RelativeDifference : Rounded(Extreme->RelativeDifference)));
    Absolute.push_back(Number(Full ? Extreme->AbsoluteDifference : Rounded(Extreme->AbsoluteDifference)));
    // Qualified, because the member Digits hides the function of that name here.
    Digits.push_back(report::Digits(Extreme->RelativeDifference));
  }
  json Json() const {
    return {{"node", Node}, {"s", Specified}, {"c", Calculated}, {"r", Relative},
            {"a", Absolute}, {"d", Digits}};
  }
};

json StepsJson(const TCheckResults& Results) {
  json step = json::array(), printed = json::array(), computed = json::array();
  // A run without steps must not count as having all its times: allComputed starts false for it,
  // while allPrinted is tested together with the step count below.
  bool allPrinted = true, allComputed = !Results.Steps.empty();
  for (const TStepExtremes& s : Results.Steps) {
    step.push_back(s.TimeStep);
    printed.push_back(s.Time ? Number(*s.Time) : json(nullptr));
    computed.push_back(s.ComputedTime ? Number(*s.ComputedTime) : json(nullptr));
    allPrinted = allPrinted && s.Time;
    allComputed = allComputed && s.ComputedTime;
  }
  json steps{{"step", step}};
  // The model's own step times where the run's files give them; else the headers' times,
  // rounded as they print them; else the step numbers alone.
  if (allComputed) steps["t"] = computed;
  else if (allPrinted && !Results.Steps.empty()) steps["t"] = printed;
  // One missing time drops the whole column: if two of three steps have a computed time and all
  // three a printed one, "t" holds the printed times and "exact" is false.
  steps["exact"] = allComputed;
  return steps;
}

json ListJson(const TCheckResults& Results, TBoundaryList List) {
  const TListResult& list = Results.Lists[List];
  const std::vector<TEntryWorst>& entries = list.Entries;
  // Shared by the step extremes, the entries and the series, so it may be written out only after
  // all of them are filled.
  TValueTable values;
  TExtremeColumns worst, best;
  for (const TStepExtremes& s : Results.Steps) {
    worst.Add(s.Max[List], false, values);
    best.Add(s.Min[List], false, values);
  }
  json changeSteps = json::array(), changeTimes = json::array();
  for (const TValueChange& change : list.Changes) {
    changeSteps.push_back(change.Step);
    changeTimes.push_back(change.Time ? Number(*change.Time) : json(nullptr));
  }

  TExtremeColumns worstOfEntry;
  json steps = json::array(), why = json::array(), reasons = json::array();
  for (const TEntryWorst& entry : entries) {
    worstOfEntry.Add(entry.Compared ? std::optional(entry.Worst) : std::nullopt, true, values);
    worstOfEntry.Node.back() = entry.Node;  // also where it was never compared
    steps.push_back(entry.Compared ? json(entry.Worst.TimeStep) : json(nullptr));
    if (entry.Compared) {
      why.push_back(nullptr);
      continue;
    }
    const std::string reason(NeverComparedReason(Results, entry, List));
    // Each reason is stored once and named by its place: never-compared entries with reasons A, B,
    // A get 0, 1, 0 in "why", and compared ones null.
    std::size_t at = 0;
    while (at < reasons.size() && reasons[at] != reason) ++at;
    if (at == reasons.size()) reasons.push_back(reason);
    why.push_back(at);
  }
  json entryColumns = worstOfEntry.Json();
  entryColumns["step"] = steps;
  entryColumns["why"] = why;

  json series = json::array();
  // "entry" is the position in the list, and so in the entry columns, not a node number.
  for (const std::size_t i : EntriesWithSeries(entries)) {
    json step = json::array(), specified = json::array(), calculated = json::array(),
         relative = json::array(), absolute = json::array(), digits = json::array();
    for (const TEntryPoint& point : entries[i].Series.Points) {
      step.push_back(point.TimeStep);
      specified.push_back(values.At(point.Specified));
      calculated.push_back(Number(point.Calculated));
      relative.push_back(Number(Rounded(point.RelativeDifference)));
      absolute.push_back(Number(Rounded(point.AbsoluteDifference)));
      digits.push_back(Digits(point.RelativeDifference));
    }
    series.push_back({{"entry", i}, {"every", entries[i].Series.Every}, {"step", step},
                      {"s", specified}, {"c", calculated}, {"r", relative}, {"a", absolute},
                      {"d", digits}});
  }
  return {{"name", List == TBoundaryList::Pressure ? "pressure" : "concentration/temperature"},
          {"compared", list.Compared},
          {"values", values.Json()},
          {"worst", worst.Json()},
          {"best", best.Json()},
          {"changed", {{"step", changeSteps}, {"t", changeTimes}}},
          {"entries", entryColumns},
          {"reasons", reasons},
          {"series", series}};
}

json PlacesJson(const TReportRun& Run) {
  if (!Run.Places) return nullptr;
  const TNodePlaces& places = *Run.Places;
  json node = json::array(), x = json::array(), y = json::array(), z = json::array();
  // Element i of Places and of PlacedNodes is the same node, so the loop ends with the shorter
  // one. A node without a place is left out of all columns.
  for (std::size_t i = 0; i < places.Places.size() && i < Run.PlacedNodes.size(); ++i) {
    if (!places.Places[i]) continue;
    node.push_back(Run.PlacedNodes[i] + 1);
    x.push_back(Number(places.Places[i]->Across));
    y.push_back(Number(places.Places[i]->Up));
    if (places.ThreeD) z.push_back(Number(places.Places[i]->Z));
  }
  if (node.empty()) return nullptr;
  const std::string up(1, places.UpLabel);
  json axes = places.ThreeD ? json::array({"X", "Y", "Z"}) : json::array({"X", up});
  json result{{"axes", axes}, {"node", node}, {"x", x}, {"y", y}};
  if (places.ThreeD) result["z"] = z;
  result["nodes"] = Run.Results.NodeFile.FullestBlock;
  result["every"] = BackgroundEvery(Run.Results);
  return result;
}

}  // namespace

std::string_view NeverComparedReason(const TCheckResults& Results, const TEntryWorst& Entry,
                                     TBoundaryList List) {
  // The first reason that applies wins, so an entry set by user code says so even if no step was
  // compared. Callers ask only about entries that were not compared; the last answer rests on
  // that.
  if (Entry.SetByUserCode) return "set by the user's own code";
  if (Results.NothingCompared || Results.Steps.empty()) return "no time step was compared";
  if (!Results.Lists[List].Compared)
    return "no value of the list was compared";
  return "inactive at every compared time step";
}

std::vector<std::size_t> EntriesWithSeries(const std::vector<TEntryWorst>& Entries) {
  const std::vector<std::size_t> worst = WorstEntries(Entries, Entries.size());
  std::vector<std::size_t> kept;
  std::size_t points = 0;
  for (const std::size_t i : worst) {
    const std::size_t more = Entries[i].Series.Points.size();
    // The first 20 are kept however many points they have; after them, the first entry that would
    // pass 4096 ends the loop. With 100 points each, 40 entries make 4000 and the next would make
    // 4100, so 40 are kept.
    if (kept.size() >= SeriesEntries && points + more > PointsPerList) break;
    kept.push_back(i);
    points += more;
  }
  return kept;
}

std::string PageData(const TReportRun& Run) {
  const TCheckResults& results = Run.Results;
  const json data{{"decimal", std::string(1, Run.DecimalSeparator)},
                  {"unit", "s"},
                  {"steps", StepsJson(results)},
                  {"lists", json::array({ListJson(results, TBoundaryList::Pressure),
                                        ListJson(results, TBoundaryList::Concentration)})},
                  {"places", PlacesJson(Run)}};
  // Bytes that are no valid UTF-8 are replaced; by default the library would throw and no page
  // would be made.
  std::string text = data.dump(-1, ' ', false, json::error_handler_t::replace);
  // "</" would end the script element the text stands in.
  std::string safe;
  safe.reserve(text.size());
  // A less-than sign occurs in JSON only inside strings, where an escaped slash reads as a plain
  // one, so the added backslash leaves the data unchanged.
  for (std::size_t i = 0; i < text.size(); ++i) {
    safe += text[i];
    if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '/') safe += "\\";
  }
  return safe;
}

}  // namespace zelvane::report
