#include "comparison/boundary_comparison.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "check_errors.h"
#include "comparison/values_in_force.h"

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

namespace {

// One list's extremes within a block; empty when the block compared none of its entries.
struct TBlockExtremes {
  bool Any = false;
  TBoundaryExtreme Max;
  TBoundaryExtreme Min;
};

// Compares the active entries of a list in list order. Of equal differences the earlier entry
// stays, so the block's extremes merged into the run's in block order (the earlier block
// staying on ties) are those of comparing every entry against the run's extremes directly.
// KeepEntries: each entry's largest difference, the earliest of equal ones, goes to Entries.
template <bool KeepEntries, typename TEntry, typename TSpecified>
TBlockExtremes CompareList(const std::vector<TEntry>& List, TSpecified Specified,
                           const std::vector<double>& Calculated, const TRunState& State,
                           std::string_view ListName, TEntryWorst* Entries) {
  TBlockExtremes block;
  for (std::size_t i = 0; i < List.size(); ++i) {
    const TEntry& entry = List[i];
    if (entry.NodeIndex < 0) continue;
    if (entry.NodeIndex >= State.NodeCount)
      NodeOutsideModel(ListName, entry.NodeIndex, State.NodeCount);
    const TBoundaryExtreme found =
        CompareEntry(entry.NodeIndex, entry.*Specified,
                     Calculated[static_cast<std::size_t>(entry.NodeIndex)], State.BlockStep);
    if (found.RelativeDifference > block.Max.RelativeDifference || !block.Any) block.Max = found;
    if (found.RelativeDifference < block.Min.RelativeDifference || !block.Any) block.Min = found;
    block.Any = true;
    if constexpr (KeepEntries) {
      TEntryWorst& worst = Entries[i];
      if (!worst.Compared || found.RelativeDifference > worst.Worst.RelativeDifference) {
        worst.Compared = true;
        worst.Worst = found;
      }
    }
  }
  return block;
}

template <typename TEntry, typename TSpecified>
TBlockExtremes CompareList(const std::vector<TEntry>& List, TSpecified Specified,
                           const std::vector<double>& Calculated, const TRunState& State,
                           std::string_view ListName, std::vector<TEntryWorst>& Entries) {
  // Entries are kept only when sized to the list, as the run sizes them before the pass.
  if (State.TrackEntries && Entries.size() == List.size())
    return CompareList<true>(List, Specified, Calculated, State, ListName, Entries.data());
  return CompareList<false>(List, Specified, Calculated, State, ListName, nullptr);
}

void Merge(const TBlockExtremes& Block, TBoundaryExtreme& Max, TBoundaryExtreme& Min,
           bool& First, std::optional<TBoundaryExtreme>* StepMax,
           std::optional<TBoundaryExtreme>* StepMin) {
  if (!Block.Any) return;
  if (Block.Max.RelativeDifference > Max.RelativeDifference || First) Max = Block.Max;
  if (Block.Min.RelativeDifference < Min.RelativeDifference || First) Min = Block.Min;
  First = false;
  if (StepMax != nullptr) {
    *StepMax = Block.Max;
    *StepMin = Block.Min;
  }
}

}  // namespace

void CompareBoundaryValues(TRunState& State) {
  if (!State.AllNodesRead) return;

  TCheckResults& results = State.Results;
  TStepExtremes* own = nullptr;
  if (State.TrackSteps) {
    own = &results.Steps.emplace_back();
    own->TimeStep = State.BlockStep;
    own->Time = State.BlockTime;
  }

  if (State.ComparePressure) {
    const TBlockExtremes block =
        CompareList(State.PresNodes, &TSpecPresNode::Pressure, State.NodeValues.Pressure, State,
                    "Specified-pressure", results.PresEntries);
    Merge(block, results.MaxPres, results.MinPres, State.FirstPres,
          own != nullptr ? &own->MaxPres : nullptr, own != nullptr ? &own->MinPres : nullptr);
  }

  if (State.CompareConcentration) {
    const TBlockExtremes block =
        CompareList(State.ConcNodes, &TSpecConcNode::Concentration,
                    State.NodeValues.Concentration, State, "Specified-concentration",
                    results.ConcEntries);
    Merge(block, results.MaxConc, results.MinConc, State.FirstConc,
          own != nullptr ? &own->MaxConc : nullptr, own != nullptr ? &own->MinConc : nullptr);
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
