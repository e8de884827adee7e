// The figures behind each chart, from a run's results.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "report_data.h"

namespace zelvane::report {
namespace {

TBoundaryExtreme Extreme(double RelativeDifference, int32_t Node, int32_t Step) {
  return {RelativeDifference, Node - 1, 1.0, 1.0, Step};
}

TEntryWorst Entry(int32_t Node, std::optional<double> RelativeDifference) {
  TEntryWorst entry;
  entry.Node = Node;
  if (RelativeDifference) {
    entry.Compared = true;
    entry.Worst = Extreme(*RelativeDifference, Node, 1);
  }
  return entry;
}

TEST(ReportData, DigitsAreTheTablesWithEqualValuesAtTheTop) {
  EXPECT_EQ(DigitsOf(0.5), 1);
  EXPECT_EQ(DigitsOf(2.5e-4), 4);
  EXPECT_EQ(DigitsOf(1e-30), EqualDigits);
  EXPECT_EQ(DigitsOf(0.0), EqualDigits);
}

TEST(ReportData, StepsGoByModelTimeUnlessAHeaderPrintsNone) {
  TCheckResults results;
  TStepExtremes first;
  first.TimeStep = 1;
  first.Time = 60.0;
  first.MaxPres = Extreme(2.5e-4, 3, 1);
  first.MinPres = Extreme(1e-8, 4, 1);
  TStepExtremes nothing;  // a step that compared nothing
  nothing.TimeStep = 2;
  nothing.Time = 120.0;
  results.Steps = {first, nothing};

  TStepChart chart = StepChartOf(results);
  ASSERT_TRUE(chart.ByTime);
  ASSERT_EQ(chart.Steps.size(), 2u);
  EXPECT_EQ(chart.Steps[0].X, 60.0);
  EXPECT_EQ(chart.Steps[0].WorstPressure, 4);
  EXPECT_EQ(chart.Steps[0].BestPressure, 8);
  EXPECT_EQ(chart.Steps[0].WorstConcentration, std::nullopt);
  EXPECT_EQ(chart.Steps[1].WorstPressure, std::nullopt);
  EXPECT_EQ(chart.Steps[1].BestConcentration, std::nullopt);

  // One header without a time: every step goes by its number, the axis says so.
  results.Steps[1].Time.reset();
  chart = StepChartOf(results);
  EXPECT_FALSE(chart.ByTime);
  EXPECT_EQ(chart.Steps[0].X, 1.0);
  EXPECT_EQ(chart.Steps[1].X, 2.0);
}

TEST(ReportData, EntriesNeverComparedHaveNoDigitsAndAMapNodeTakesItsWorstEntry) {
  TCheckResults results;
  results.PresEntries = {Entry(5, 1e-3), Entry(9, std::nullopt), Entry(7, 0.0)};
  results.ConcEntries = {Entry(5, 0.5), Entry(9, std::nullopt)};

  const TNodeChart nodes = NodeChartOf(results);
  ASSERT_EQ(nodes.Pressure.size(), 3u);
  EXPECT_EQ(nodes.Pressure[0].Node, 5);
  EXPECT_EQ(nodes.Pressure[0].Worst, 3);
  EXPECT_EQ(nodes.Pressure[1].Node, 9);
  EXPECT_EQ(nodes.Pressure[1].Worst, std::nullopt);
  EXPECT_EQ(nodes.Pressure[2].Worst, EqualDigits);
  EXPECT_EQ(nodes.Concentration[0].Worst, 1);

  EXPECT_EQ(BoundaryNodeIndices(results), (std::vector<int32_t>{4, 6, 8}));
  TNodePlaces places;
  places.UpLabel = 'Z';
  places.Places = {TNodePlace{1.0, -1.0}, std::nullopt, TNodePlace{3.0, -3.0}};
  const TMapChart map = MapChartOf(results, places);
  EXPECT_EQ(map.UpLabel, 'Z');
  ASSERT_EQ(map.Nodes.size(), 2u) << "node 7 has no place";
  EXPECT_EQ(map.Nodes[0].Node, 5);
  EXPECT_EQ(map.Nodes[0].Worst, 1) << "the concentration entry's 1 digit, not the pressure's 3";
  EXPECT_EQ(map.Nodes[0].Place.Up, -1.0);
  EXPECT_EQ(map.Nodes[1].Node, 9);
  EXPECT_EQ(map.Nodes[1].Worst, std::nullopt);

  EXPECT_TRUE(MapChartOf(results, std::nullopt).Nodes.empty()) << "a file without coordinates";
}

}  // namespace
}  // namespace zelvane::report
