#include "report_data.h"

#include <algorithm>
#include <map>
#include <string>

#include "comparison/boundary_comparison.h"

namespace zelvane::report {
namespace {

std::optional<int> DigitsOfExtreme(const std::optional<TBoundaryExtreme>& Extreme) {
  if (!Extreme) return std::nullopt;
  return report::DigitsOf(Extreme->RelativeDifference);
}

std::vector<TEntryDigits> EntryDigits(const std::vector<TEntryWorst>& Entries) {
  std::vector<TEntryDigits> digits;
  digits.reserve(Entries.size());
  for (const TEntryWorst& entry : Entries)
    digits.push_back(
        {entry.Node, entry.Compared ? std::optional<int>(report::DigitsOf(
                                          entry.Worst.RelativeDifference))
                                    : std::nullopt});
  return digits;
}

// The fewer digits of two, where either is known.
std::optional<int> Worse(std::optional<int> A, std::optional<int> B) {
  if (!A) return B;
  if (!B) return A;
  return std::min(*A, *B);
}

}  // namespace

int DigitsOf(double RelativeDifference) {
  const std::string digits = MatchingDigits(RelativeDifference);
  return digits.empty() ? EqualDigits : std::min(std::stoi(digits), EqualDigits);
}

TStepChart StepChartOf(const TCheckResults& Results) {
  TStepChart chart;
  chart.ByTime = std::all_of(Results.Steps.begin(), Results.Steps.end(),
                             [](const TStepExtremes& step) { return step.Time.has_value(); });
  for (const TStepExtremes& step : Results.Steps)
    chart.Steps.push_back({step.TimeStep,
                           chart.ByTime ? *step.Time : static_cast<double>(step.TimeStep),
                           DigitsOfExtreme(step.MaxPres), DigitsOfExtreme(step.MinPres),
                           DigitsOfExtreme(step.MaxConc), DigitsOfExtreme(step.MinConc)});
  return chart;
}

TNodeChart NodeChartOf(const TCheckResults& Results) {
  return {EntryDigits(Results.PresEntries), EntryDigits(Results.ConcEntries)};
}

std::vector<int32_t> BoundaryNodeIndices(const TCheckResults& Results) {
  std::vector<int32_t> nodes;
  for (const auto* list : {&Results.PresEntries, &Results.ConcEntries})
    for (const TEntryWorst& entry : *list) nodes.push_back(entry.Node - 1);
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

TMapChart MapChartOf(const TCheckResults& Results, const std::optional<TNodePlaces>& Places) {
  TMapChart chart;
  if (!Places) return chart;
  chart.UpLabel = Places->UpLabel;
  const std::vector<int32_t> nodes = BoundaryNodeIndices(Results);
  std::map<int32_t, std::optional<int>> worst;  // by node number
  for (const TNodeChart chartData = NodeChartOf(Results);
       const auto* list : {&chartData.Pressure, &chartData.Concentration})
    for (const TEntryDigits& entry : *list) {
      auto [at, added] = worst.try_emplace(entry.Node, entry.Worst);
      if (!added) at->second = Worse(at->second, entry.Worst);
    }
  for (std::size_t i = 0; i < nodes.size() && i < Places->Places.size(); ++i)
    if (Places->Places[i]) chart.Nodes.push_back({nodes[i] + 1, *Places->Places[i], worst[nodes[i] + 1]});
  return chart;
}

}  // namespace zelvane::report
