#include "boundary_comparison.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "check_errors.h"
#include "values_in_force.h"

namespace zelvane {

// The relative differences are defined by extended-precision arithmetic: each stored double is
// rounded first to a 64-bit significand and only then to 53 bits, and the sum behind the
// average may exceed the double range. A long double of any other shape changes results.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit significand "
              "(GCC or Clang on x86-64); the boundary comparison's arithmetic depends on it");

namespace {

// Every intermediate result that is kept is a double, formed from the extended value.
double Stored(long double value) {
  const double d = static_cast<double>(value);
  if (std::isinf(d)) throw ECheckFailure(std::string(messages::FloatingPointOverflow));
  return d;
}

// A largest and a smallest difference, and whether the next comparison is the first of them.
struct TListExtremes {
  TBoundaryExtreme& Max;
  TBoundaryExtreme& Min;
  bool& First;
};

// The earlier of equal differences stays.
void Update(TListExtremes Extremes, const TBoundaryExtreme& Found) {
  if (Found.RelativeDifference > Extremes.Max.RelativeDifference || Extremes.First)
    Extremes.Max = Found;
  if (Found.RelativeDifference < Extremes.Min.RelativeDifference || Extremes.First)
    Extremes.Min = Found;
  Extremes.First = false;
}

TBoundaryExtreme CompareEntry(int32_t NodeIndex, double S, double C, int32_t TimeStep) {
  if (!std::isfinite(S) || !std::isfinite(C))
    throw ECheckFailure(std::string(messages::InvalidFloatingPointOperation));

  const double D = Stored(static_cast<long double>(S) - C);
  // The sum stays in the extended format, whose exponent range holds it even when S + C lies
  // beyond the largest double; only the half is rounded.
  const double A = Stored((static_cast<long double>(S) + C) / 2);
  double R;
  if (A != 0.0)
    R = Stored(static_cast<long double>(D) / A);
  else if (S != 0.0)
    R = Stored(static_cast<long double>(D) / S);
  else if (C != 0.0)
    R = Stored(static_cast<long double>(D) / C);
  else
    R = D;
  return {std::fabs(R), NodeIndex, S, C, TimeStep};
}

// Where one list's comparisons go: the run's extremes always; the block's own and each
// entry's largest when the run keeps them.
struct TListTargets {
  TListExtremes Run;
  std::optional<TBoundaryExtreme>* StepMax = nullptr;
  std::optional<TBoundaryExtreme>* StepMin = nullptr;
  TEntryWorst* Entries = nullptr;
};

void Record(const TListTargets& Targets, std::size_t Entry, const TBoundaryExtreme& Found) {
  Update(Targets.Run, Found);
  if (Targets.StepMax != nullptr) {
    bool first = !Targets.StepMax->has_value();
    if (first) {
      Targets.StepMax->emplace();
      Targets.StepMin->emplace();
    }
    Update({**Targets.StepMax, **Targets.StepMin, first}, Found);
  }
  if (Targets.Entries != nullptr) {
    TEntryWorst& worst = Targets.Entries[Entry];
    if (!worst.Compared || Found.RelativeDifference > worst.Worst.RelativeDifference) {
      worst.Compared = true;
      worst.Worst = Found;
    }
  }
}

[[noreturn]] void NodeOutsideModel(std::string_view ListName, int32_t NodeIndex,
                                   int32_t NodeCount) {
  std::string message(ListName);
  message += " node ";
  message += std::to_string(static_cast<int64_t>(NodeIndex) + 1);
  message += " is outside the model's ";
  message += std::to_string(NodeCount);
  message += " nodes";
  throw ECheckFailure(message);
}

}  // namespace

void CompareBoundaryValues(TRunState& State) {
  if (!State.AllNodesRead) return;

  const int32_t step = State.BlockStep;
  TCheckResults& results = State.Results;
  TStepExtremes* own = nullptr;
  if (State.TrackSteps) {
    own = &results.Steps.emplace_back();
    own->TimeStep = step;
    own->Time = State.BlockTime;
  }

  if (State.ComparePressure) {
    const TListTargets pres{{results.MaxPres, results.MinPres, State.FirstPres},
                            own != nullptr ? &own->MaxPres : nullptr,
                            own != nullptr ? &own->MinPres : nullptr,
                            State.TrackEntries && results.PresEntries.size() == State.PresNodes.size()
                                ? results.PresEntries.data()
                                : nullptr};
    for (std::size_t i = 0; i < State.PresNodes.size(); ++i) {
      const TSpecPresNode& entry = State.PresNodes[i];
      if (entry.NodeIndex < 0) continue;
      if (entry.NodeIndex >= State.NodeCount)
        NodeOutsideModel("Specified-pressure", entry.NodeIndex, State.NodeCount);
      Record(pres, i,
             CompareEntry(entry.NodeIndex, entry.Pressure,
                          State.NodeValues.Pressure[entry.NodeIndex], step));
    }
  }

  if (State.CompareConcentration) {
    const TListTargets conc{{results.MaxConc, results.MinConc, State.FirstConc},
                            own != nullptr ? &own->MaxConc : nullptr,
                            own != nullptr ? &own->MinConc : nullptr,
                            State.TrackEntries && results.ConcEntries.size() == State.ConcNodes.size()
                                ? results.ConcEntries.data()
                                : nullptr};
    for (std::size_t i = 0; i < State.ConcNodes.size(); ++i) {
      const TSpecConcNode& entry = State.ConcNodes[i];
      if (entry.NodeIndex < 0) continue;
      if (entry.NodeIndex >= State.NodeCount)
        NodeOutsideModel("Specified-concentration", entry.NodeIndex, State.NodeCount);
      Record(conc, i,
             CompareEntry(entry.NodeIndex, entry.Concentration,
                          State.NodeValues.Concentration[entry.NodeIndex], step));
    }
  }
}

void CompareTimeStep(TRunState& State) {
  if (!State.AllNodesRead) return;
  if (State.ValuesInForce != nullptr) State.ValuesInForce->PrepareBlock(State);
  CompareBoundaryValues(State);
}

std::string MatchingDigits(double RelativeDifference) {
  if (!(RelativeDifference > 0.0)) return {};
  // Judged on the exact value of the double: a logarithm in double precision would round the
  // doubles nearest 1e-2, 1e-3 ... onto the whole number and count one digit too many.
  const long double L = std::log10(static_cast<long double>(RelativeDifference));
  const long double N = std::trunc(-L);
  if (N < 0) return "0";  // R of 10 or more: N + 1 would be 0 or less
  return std::to_string(static_cast<int>(N) + 1);
}

}  // namespace zelvane
