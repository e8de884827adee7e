// Time to make the report page of a long run: 10,000 printed steps, 1,000 boundary entries
// (800 pressures, 200 concentrations) with their values over the run, and a 2-D mesh of
// 100 x 100 nodes, all made up in memory as the check would leave them. Reports the page's
// size beside the time. `bench_report_page --page FILE` also writes the page, for a look at
// how fast a browser draws it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "comparison/entry_series.h"
#include "report_assets.h"
#include "report_page.h"
#include "report_run.h"

namespace {

using namespace zelvane;

// Steps times the 1,000 entries makes ten million comparisons in LongRun, so raising any of these
// counts lengthens the setup before the timing starts.
constexpr int Steps = 10000;
constexpr int Pressures = 800;
constexpr int Concentrations = 200;
constexpr int Side = 100;

// A value as the node file prints it: eight significant digits.
double Printed(double Value) {
  char text[32];
  // Precision 7 counts the digits after the point, so 1000.123456 becomes 1.0001235e+03 and reads
  // back as 1000.1235. to_chars writes no terminating NUL, which is why from_chars is given
  // end.ptr as its limit.
  const auto end = std::to_chars(text, text + sizeof text, Value, std::chars_format::scientific, 7);
  double printed = Value;
  std::from_chars(text, end.ptr, printed);
  return printed;
}

TBoundaryExtreme Compared(int32_t Node, double S, double C, int32_t Step, bool Pressure) {
  const double absolute = std::fabs(S - C);
  // The relative difference is taken over the mean of the two values: 1000 against 1001 gives 1 /
  // 1000.5, about 0.0009995. S + C must not be zero, which holds for the positive values LongRun
  // passes.
  TBoundaryExtreme found{absolute / ((S + C) / 2), Node, S, C, Step, absolute};
  if (Pressure) found.HeadDifference = absolute / 9806.65;
  return found;
}

void Keep(std::optional<TBoundaryExtreme>& Max, std::optional<TBoundaryExtreme>& Min,
          const TBoundaryExtreme& Found) {
  // The first value found fills both extremes; after that the strict comparisons leave a tie with
  // the entry met first.
  if (!Max || Found.RelativeDifference > Max->RelativeDifference) Max = Found;
  if (!Min || Found.RelativeDifference < Min->RelativeDifference) Min = Found;
}

report::TReportRun LongRun() {
  // The fixed seed gives the same run each time, so page sizes and times can be compared between
  // builds.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(-1.0, 1.0);
  report::TReportRun run;
  run.InputFile = "/runs/long/long.inp";
  run.NodeFile = "/runs/long/long.nod";
  TCheckResults& results = run.Results;
  TListResult& pressures = results.Lists[TBoundaryList::Pressure];
  TListResult& concentrations = results.Lists[TBoundaryList::Concentration];
  pressures.Compared = concentrations.Compared = true;
  results.NodeFile.FullestBlock = Side * Side;
  const std::size_t points =
      SeriesPointsPerEntry(Pressures + Concentrations, report::SeriesBudget);
  for (int i = 0; i < Pressures + Concentrations; ++i) {
    TEntryWorst& entry = (i < Pressures ? pressures : concentrations).Entries.emplace_back();
    // Node numbers count from 1 and step by 7, which shares no factor with 10,000, so none repeats
    // within a list: entry 799 gets 5594. The concentrations start again at node 1 and so share
    // nodes with the first 200 pressures.
    entry.Node = (i < Pressures ? i : i - Pressures) * 7 % (Side * Side) + 1;
    entry.Compared = true;
  }
  for (int step = 1; step <= Steps; ++step) {
    TStepExtremes& own = results.Steps.emplace_back();
    own.TimeStep = step;
    own.Time = 1e10 + 60.0 * step;
    own.ComputedTime = own.Time;
    if (step % 500 == 0) pressures.Changes.push_back({step, own.ComputedTime});
    for (int i = 0; i < Pressures + Concentrations; ++i) {
      const bool pressure = i < Pressures;
      TEntryWorst& entry =
          pressure ? pressures.Entries[i] : concentrations.Entries[i - Pressures];
      const double S = pressure ? 1000.0 * (entry.Node % 97 + 1) : 0.0357;
      // The spread shrinks with i % 13, from 1e-3 down to about 2.4e-8. At S = 1000 the smallest
      // is 0.000024, below half the last printed digit, so Printed gives S back and the difference
      // is zero.
      const double C = Printed(S * (1 + std::pow(10.0, -3 - 5 * (i % 13) / 13.0) * spread(random)));
      const TBoundaryExtreme found = Compared(entry.Node - 1, S, C, step, pressure);
      // Unlike in Keep, a tie here moves to the later step.
      if (found.RelativeDifference >= entry.Worst.RelativeDifference) entry.Worst = found;
      AddToSeries(entry.Series, {step, S, C, found.RelativeDifference, found.AbsoluteDifference},
                  points);
      const TBoundaryList list = pressure ? TBoundaryList::Pressure : TBoundaryList::Concentration;
      Keep(own.Max[list], own.Min[list], found);
    }
  }
  TNodePlaces places;
  run.PlacedNodes = report::NodesToPlace(results);
  // Places are pushed in the order of PlacedNodes, so both lists pair up by index; node 250 lands
  // at 500, -10.
  for (const int32_t node : run.PlacedNodes)
    places.Places.push_back(TNodePlace{10.0 * (node % Side), -5.0 * (node / Side)});
  run.Places = places;
  return run;
}

void BM_ReportPage(benchmark::State& State) {
  // Built once outside the loop, so only ReportPage is timed.
  const report::TReportRun run = LongRun();
  std::size_t size = 0;
  for (auto _ : State) {
    const std::string page = report::ReportPage(run);
    size = page.size();
    benchmark::DoNotOptimize(page.data());
  }
  State.counters["page_bytes"] = static_cast<double>(size);
  State.counters["beside_library_bytes"] =
      static_cast<double>(size - report::ChartLibrary.size());
}
BENCHMARK(BM_ReportPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--page") == 0) {
    std::ofstream(argv[2], std::ios::binary) << report::ReportPage(LongRun());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
