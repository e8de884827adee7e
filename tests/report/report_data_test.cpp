// The figures the page's charts draw, as the JSON text the page carries.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "report_data.h"
#include "report_run.h"
#include "test_names.h"

namespace zelvane::report {
namespace {

using nlohmann::json;

// Takes 100 as the specified value, so the rest follows from the relative difference: 2.5e-4 for
// node 3 gives index 2, the values 100 and 100.025, and an absolute difference of 0.025. The page
// data gives the node back counted from 1.
TBoundaryExtreme Extreme(double RelativeDifference, int32_t Node, int32_t Step) {
  return {RelativeDifference, Node - 1, 100.0, 100.0 * (1 + RelativeDifference), Step,
          100.0 * RelativeDifference};
}

// Without a difference the entry keeps its default Compared and Worst, which the tests take for
// one never compared. Node goes in as given, counted from 1, unlike the index inside Extreme.
TEntryWorst Entry(int32_t Node, std::optional<double> RelativeDifference, int Points = 0) {
  TEntryWorst entry;
  entry.Node = Node;
  if (RelativeDifference) {
    entry.Compared = true;
    entry.Worst = Extreme(*RelativeDifference, Node, 1);
  }
  // Every point holds 100 specified against 101 computed, whatever RelativeDifference says; the
  // relative difference is taken on the mean of the two, 1 / 100.5.
  for (int i = 0; i < Points; ++i)
    entry.Series.Points.push_back({i + 1, 100.0, 101.0, 1.0 / 100.5, 1.0});
  return entry;
}

json DataOf(const TReportRun& Run) {
  std::string text = PageData(Run);
  EXPECT_EQ(text.find("</"), std::string::npos) << "the text would end its script element";
  return json::parse(text);
}

// The times are chosen for all steps together: the computed ones if each step has one, else the
// headers' if each step has one, else none.
TEST(ReportData, StepsGoByTheRunsOwnTimesWhereItsFilesGiveThem) {
  TReportRun run;
  TCheckResults& results = run.Results;
  results.Lists[TBoundaryList::Pressure].Compared = true;
  TStepExtremes first;
  first.TimeStep = 1;
  first.Time = 1e10;  // the header's five digits
  first.ComputedTime = 1e10 + 60;
  first.Max[TBoundaryList::Pressure] = Extreme(2.5e-4, 3, 1);
  first.Min[TBoundaryList::Pressure] = Extreme(0.0, 4, 1);
  TStepExtremes second;  // a step that compared nothing
  second.TimeStep = 2;
  second.Time = 1e10;
  second.ComputedTime = 1e10 + 120;
  results.Steps = {first, second};
  // Step 3 is not among the run's steps and has no time, so its place in the changed times is null
  // rather than dropped.
  results.Lists[TBoundaryList::Pressure].Changes = {{1, 1e10 + 60}, {3, std::nullopt}};

  json data = DataOf(run);
  EXPECT_EQ(data["steps"]["step"], json({1, 2}));
  EXPECT_EQ(data["steps"]["t"], json({1e10 + 60, 1e10 + 120}));
  EXPECT_TRUE(data["steps"]["exact"]);
  const json& pressure = data["lists"][0];
  EXPECT_EQ(pressure["name"], "pressure");
  EXPECT_EQ(pressure["changed"]["step"], json({1, 3}));
  EXPECT_EQ(pressure["changed"]["t"], json({1e10 + 60, nullptr}));
  EXPECT_EQ(pressure["worst"]["node"], json({3, nullptr}));
  // The count of digits fits -log10 of the difference, rounded up: 2.5e-4 gives 3.6, so 4. A
  // difference of 0 has no logarithm, hence the null below.
  EXPECT_EQ(pressure["worst"]["d"], json({4, nullptr}));
  EXPECT_EQ(pressure["best"]["d"], json({nullptr, nullptr})) << "equal values have no count";
  EXPECT_EQ(pressure["best"]["r"], json({0, nullptr}));
  // Specified values stand once in the list's table.
  EXPECT_EQ(pressure["values"], json({100}));
  // The step gives the value's place in the table, 0, instead of the value 100; the step that
  // compared nothing gives null.
  EXPECT_EQ(pressure["worst"]["s"], json({0, nullptr}));
  EXPECT_EQ(data["lists"][1]["worst"]["node"], json({nullptr, nullptr}));
  EXPECT_EQ(data["places"], nullptr);

  // A step without its computed time: the headers' times; one without any: the step numbers.
  results.Steps[1].ComputedTime.reset();
  // One step without a computed time puts both on the headers' times, which are equal here because
  // five digits cannot tell 60 seconds apart at 1e10.
  data = DataOf(run);
  EXPECT_EQ(data["steps"]["t"], json({1e10, 1e10}));
  EXPECT_FALSE(data["steps"]["exact"]);
  results.Steps[1].Time.reset();
  EXPECT_FALSE(DataOf(run)["steps"].contains("t"));
}

TEST(ReportData, DifferencesOfTheStepsAreRoundedToThreeDigitsThoseOfTheEntriesAreNot) {
  TReportRun run;
  TStepExtremes step;
  step.TimeStep = 1;
  step.Max[TBoundaryList::Concentration] = Extreme(1.23456789e-5, 2, 1);
  step.Min[TBoundaryList::Concentration] = step.Max[TBoundaryList::Concentration];
  run.Results.Steps = {step};
  run.Results.Lists[TBoundaryList::Concentration].Entries = {Entry(2, 1.23456789e-5)};
  const json data = DataOf(run);
  EXPECT_EQ(data["lists"][1]["worst"]["r"][0].get<double>(), 1.23e-5);
  EXPECT_EQ(data["lists"][1]["entries"]["r"][0].get<double>(), 1.23456789e-5);
}

struct TReasonCase {
  const char* Name;
  bool SetByUserCode;
  bool AnyStep;
  bool ListCompared;
  const char* Reason;
};
void PrintTo(const TReasonCase& c, std::ostream* out) { *out << c.Name; }

class NeverComparedReasons : public ::testing::TestWithParam<TReasonCase> {};

// Asks for the reason twice: straight from NeverComparedReason, and through the page data, where
// an entry holds the place of its reason in the list's table, or null if it was compared.
TEST_P(NeverComparedReasons, NameWhyAnEntryWasNeverCompared) {
  const TReasonCase& c = GetParam();
  TCheckResults results;
  if (c.AnyStep) results.Steps.emplace_back().TimeStep = 1;
  results.Lists[TBoundaryList::Pressure].Compared = c.ListCompared;
  results.Lists[TBoundaryList::Concentration].Compared = true;
  results.NothingCompared = !c.AnyStep;
  TEntryWorst entry = Entry(7, std::nullopt);
  entry.SetByUserCode = c.SetByUserCode;
  EXPECT_EQ(NeverComparedReason(results, entry, TBoundaryList::Pressure), c.Reason);

  TReportRun run;
  run.Results = results;
  run.Results.Lists[TBoundaryList::Pressure].Entries = {entry, Entry(8, 1e-7)};
  const json data = DataOf(run);
  EXPECT_EQ(data["lists"][0]["reasons"], json({c.Reason}));
  EXPECT_EQ(data["lists"][0]["entries"]["why"], json({0, nullptr}));
  EXPECT_EQ(data["lists"][0]["entries"]["node"], json({7, 8}));
}

// The first row also lacks a step and a compared list, so it shows that the user's code comes
// before the other reasons; the second shows that a run without steps comes before an uncompared
// list.
INSTANTIATE_TEST_SUITE_P(
    Entries, NeverComparedReasons,
    ::testing::Values(
        TReasonCase{"set by the user's code whatever else", true, false, false,
                    "set by the user's own code"},
        TReasonCase{"a run that compared no step", false, false, false,
                    "no time step was compared"},
        TReasonCase{"a list of which nothing was compared", false, true, false,
                    "no value of the list was compared"},
        TReasonCase{"an entry inactive while its list was compared", false, true, true,
                    "inactive at every compared time step"}),
    [](const auto& info) { return zelvane::testing::SentenceName(info.param.Name); });

TEST(ReportData, SeriesGoWithTheWorstEntriesAndMoreWhileTheirPointsFit) {
  std::vector<TEntryWorst> entries;
  // 30 entries, the later the worse, each with 100 points: the 20 worst take 2000 points, and
  // 4096 make room for 20 more, but only 10 are left. One never compared takes no place.
  for (int i = 0; i < 30; ++i) entries.push_back(Entry(i + 1, 1e-8 * (i + 1), 100));
  entries.push_back(Entry(99, std::nullopt, 0));
  // The results are indexes into entries: entry 29 has the largest difference, 30e-8, and index
  // 30, never compared, is left out.
  const std::vector<std::size_t> all = EntriesWithSeries(entries);
  ASSERT_EQ(all.size(), 30u);
  EXPECT_EQ(all.front(), 29u) << "the worst first";

  // With 300 points each, the 20 worst go in regardless, and no more.
  for (TEntryWorst& entry : entries) entry.Series.Points.resize(300);
  // 20 times 300 is 6000 points, beyond the 4096, so indexes 29 down to 10 remain. The resize gave
  // the never compared entry points as well, and it still gets no place.
  const std::vector<std::size_t> worst = EntriesWithSeries(entries);
  ASSERT_EQ(worst.size(), SeriesEntries);
  EXPECT_EQ(worst.back(), 10u);

  TReportRun run;
  run.Results.Lists[TBoundaryList::Concentration].Entries = entries;
  const json series = DataOf(run)["lists"][1]["series"];
  ASSERT_EQ(series.size(), SeriesEntries);
  EXPECT_EQ(series[0]["entry"], 29);
  EXPECT_EQ(series[0]["step"].size(), 300u);
  EXPECT_EQ(series[0]["c"][0], 101);
  EXPECT_EQ(series[0]["r"][0].get<double>(), 0.00995) << "three digits, as the steps'";
  EXPECT_EQ(series[0]["a"][0], 1);
  EXPECT_EQ(series[0]["d"][0], 3);
}

TEST(ReportData, TheMapHasEveryBoundaryNodeAndAnEvenSampleOfTheModel) {
  TCheckResults results;
  results.NodeFile.FullestBlock = 12000;  // every third node for the background
  results.Lists[TBoundaryList::Pressure].Entries = {Entry(5, 1e-3), Entry(12000, 1e-3)};
  results.Lists[TBoundaryList::Concentration].Entries = {Entry(5, 1e-3), Entry(2, std::nullopt)};
  results.Lists[TBoundaryList::Concentration].Entries[1].SetByUserCode =
      true;  // node 2 is no place of the run's
  const std::vector<int32_t> nodes = NodesToPlace(results);
  EXPECT_EQ(BackgroundEvery(results), 3);
  // Indexes count from 0 and the background takes 0, 3, 6 and so on, 4000 of them. Indexes 4 and
  // 11999 are no multiples of 3 and add two; node 5 stands in both lists but counts once.
  EXPECT_EQ(nodes.size(), 4000u + 2u);
  EXPECT_THAT(nodes, ::testing::Contains(4));
  EXPECT_THAT(nodes, ::testing::Contains(11999));
  EXPECT_THAT(nodes, ::testing::Not(::testing::Contains(1)));
  EXPECT_TRUE(std::is_sorted(nodes.begin(), nodes.end()));

  TReportRun run;
  run.Results = results;
  // PlacedNodes and Places run side by side: index 4, which is node 5, has the first place, and
  // index 9 has none and is left off the map.
  run.PlacedNodes = {4, 9};
  TNodePlaces places;
  places.ThreeD = true;
  places.Places = {TNodePlace{1.5, 2, -3}, std::nullopt};
  run.Places = places;
  const json map = DataOf(run)["places"];
  EXPECT_EQ(map["axes"], json({"X", "Y", "Z"}));
  EXPECT_EQ(map["node"], json({5})) << "node 10 has no place";
  EXPECT_EQ(map["x"], json({1.5}));
  EXPECT_EQ(map["z"], json({-3}));
  EXPECT_EQ(map["every"], 3);
}

}  // namespace
}  // namespace zelvane::report
