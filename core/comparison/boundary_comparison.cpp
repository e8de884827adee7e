#include "comparison/boundary_comparison.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "check_errors.h"
#include "comparison/entry_series.h"

namespace zelvane {

// The relative differences are defined by extended-precision arithmetic: each stored double is
// rounded first to a 64-bit significand and only then to 53 bits, and the sum behind the
// average may exceed the double range. A long double of any other shape changes results.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit significand "
              "(GCC or Clang on x86-64); the boundary comparison's arithmetic depends on it");

namespace {

// Every intermediate result that is kept is a double, formed from the extended value.
double Stored(long double Value) {
  const double d = static_cast<double>(Value);
  if (std::isinf(d)) throw ECheckFailure(std::string(messages::FloatingPointOverflow));
  return d;
}

// The two differences of one entry; an extreme is made of them only where one is kept.
struct TDifferences {
  double Relative;  // |R|
  double Absolute;  // |D|
};

TDifferences CompareEntry(double S, double C) {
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
  return {std::fabs(R), std::fabs(D)};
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
  TBoundaryExtreme MaxAbs;
  // Of the entries whose specified value is not 0 (AnyHeld: there were some): the largest
  // relative difference, the range of their magnitudes, and the largest relative difference
  // among the smallest values and among the others.
  bool AnyHeld = false;
  TBoundaryExtreme Held;
  double SmallestSpecified = 0.0;
  double LargestSpecified = 0.0;
  double AtSmallestValues = -1.0;
  double AtOtherValues = -1.0;
};

// An entry whose specified value S is not 0, with R its relative difference; Found makes its
// extreme where that is kept.
template <typename TFound>
void AddHeld(double S, double R, double SmallBelow, const TFound& Found, TBlockExtremes& Block) {
  const double magnitude = std::fabs(S);
  if (!Block.AnyHeld) {
    Block.AnyHeld = true;
    Block.Held = Found();
    Block.SmallestSpecified = magnitude;
    Block.LargestSpecified = magnitude;
  } else {
    if (R > Block.Held.RelativeDifference) Block.Held = Found();
    Block.SmallestSpecified = std::min(Block.SmallestSpecified, magnitude);
    Block.LargestSpecified = std::max(Block.LargestSpecified, magnitude);
  }
  double& byValue = magnitude < SmallBelow ? Block.AtSmallestValues : Block.AtOtherValues;
  byValue = std::max(byValue, R);
}

// What a list's comparison within one block needs beside its entries.
struct TListBlock {
  std::span<const double> Calculated;
  int32_t Step = 0;
  int32_t NodeCount = 0;
  std::string_view ListName;
  double SmallBelow = 0.0;
  std::size_t SeriesPoints = 0;
};

// Compares the active entries of a list in list order. Of equal differences the earlier entry
// stays, so the block's extremes merged into the run's in block order (the earlier block
// staying on ties) are those of comparing every entry against the run's extremes directly.
// KeepEntries: each entry's largest difference, the earliest of equal ones, goes to Entries.
template <bool KeepEntries, typename TEntry, typename TSpecified>
TBlockExtremes CompareList(const std::vector<TEntry>& List, TSpecified Specified,
                           const TListBlock& In, TEntryWorst* Entries) {
  TBlockExtremes block;
  for (std::size_t i = 0; i < List.size(); ++i) {
    const TEntry& entry = List[i];
    if (entry.NodeIndex < 0) continue;
    if (entry.NodeIndex >= In.NodeCount)
      NodeOutsideModel(In.ListName, entry.NodeIndex, In.NodeCount);
    const double S = entry.*Specified;
    const double C = In.Calculated[static_cast<std::size_t>(entry.NodeIndex)];
    const TDifferences found = CompareEntry(S, C);
    const double R = found.Relative;
    const auto extreme = [&] {
      return TBoundaryExtreme{R, entry.NodeIndex, S, C, In.Step, found.Absolute, {}};
    };
    if (!block.Any) {
      block.Any = true;
      block.Max = block.Min = block.MaxAbs = extreme();
    } else {
      if (R > block.Max.RelativeDifference) block.Max = extreme();
      if (R < block.Min.RelativeDifference) block.Min = extreme();
      if (found.Absolute > block.MaxAbs.AbsoluteDifference) block.MaxAbs = extreme();
    }
    if (S != 0.0) AddHeld(S, R, In.SmallBelow, extreme, block);
    if constexpr (KeepEntries) {
      TEntryWorst& worst = Entries[i];
      if (!worst.Compared || R > worst.Worst.RelativeDifference) {
        worst.Compared = true;
        worst.Worst = extreme();
      }
      if (In.SeriesPoints > 0)
        AddToSeries(worst.Series, {In.Step, S, C, R, found.Absolute}, In.SeriesPoints);
    }
  }
  return block;
}

template <typename TEntry, typename TSpecified>
TBlockExtremes CompareList(const std::vector<TEntry>& List, TSpecified Specified,
                           const TListBlock& In, std::vector<TEntryWorst>& Entries) {
  // Entries are kept only when sized to the list, as the run sizes them before the pass.
  if (Entries.size() == List.size() && !Entries.empty())
    return CompareList<true>(List, Specified, In, Entries.data());
  return CompareList<false>(List, Specified, In, nullptr);
}

void MergeHeld(const TBlockExtremes& Block, THeldValues& Held, bool FirstBlock, bool Changed) {
  if (!Block.AnyHeld) return;
  if (!Held.Worst) {
    Held.Worst = Block.Held;
    Held.SmallestSpecified = Block.SmallestSpecified;
    Held.LargestSpecified = Block.LargestSpecified;
  } else {
    if (Block.Held.RelativeDifference > Held.Worst->RelativeDifference) Held.Worst = Block.Held;
    Held.SmallestSpecified = std::min(Held.SmallestSpecified, Block.SmallestSpecified);
    Held.LargestSpecified = std::max(Held.LargestSpecified, Block.LargestSpecified);
  }
  if (FirstBlock) Held.FirstStep = Block.Held.TimeStep;
  double& byStep = FirstBlock ? Held.AtFirstStep
                   : Changed  ? Held.AtChangedSteps
                              : Held.AtOtherSteps;
  byStep = std::max(byStep, Block.Held.RelativeDifference);
  Held.AtSmallestValues = std::max(Held.AtSmallestValues, Block.AtSmallestValues);
  Held.AtOtherValues = std::max(Held.AtOtherValues, Block.AtOtherValues);
}

// Merges one block's extremes of a list into the run's; the first block that compared any of
// the list's entries sets them all.
void Merge(const TBlockExtremes& Block, TListResult& Run, bool Changed, TBoundaryList List,
           TStepExtremes* Own) {
  if (!Block.Any) return;
  const bool first = !Run.Compared;
  if (Block.Max.RelativeDifference > Run.Max.RelativeDifference || first) Run.Max = Block.Max;
  if (Block.Min.RelativeDifference < Run.Min.RelativeDifference || first) Run.Min = Block.Min;
  if (Block.MaxAbs.AbsoluteDifference > Run.MaxAbs.AbsoluteDifference || first)
    Run.MaxAbs = Block.MaxAbs;
  MergeHeld(Block, Run.Held, first, Changed);
  Run.Compared = true;
  if (Own != nullptr) {
    Own->Max[List] = Block.Max;
    Own->Min[List] = Block.Min;
  }
}

}  // namespace

TBoundaryComparison::TBoundaryComparison(int32_t NodeCount, TValuesInForce Values,
                                         const TComparisonOptions& Options,
                                         TPerList<std::vector<TEntryWorst>> Entries)
    : NodeCount_(NodeCount), Values_(std::move(Values)), Options_(Options) {
  const TPerList<double> smallBelow = Values_.SmallValueBounds();
  TPerList<std::vector<TValueChange>> changes = Values_.Changes(Options.StepTimes);
  for (const TBoundaryList list : BoundaryLists) {
    Lists_[list].Held.SmallBelow = smallBelow[list];
    Lists_[list].Changes = std::move(changes[list]);
    if (Options.KeepEntries) Lists_[list].Entries = std::move(Entries[list]);
  }
}

void TBoundaryComparison::TakeBlock(const TNodeFileBlock& Block) {
  TStepExtremes* own = nullptr;
  if (Options_.KeepSteps) {
    own = &Steps_.emplace_back();
    own->TimeStep = Block.Step;
    own->Time = Block.Time;
    const std::vector<double>* times = Options_.StepTimes;
    if (times != nullptr && Block.Step >= 0 && static_cast<std::size_t>(Block.Step) < times->size())
      own->ComputedTime = (*times)[static_cast<std::size_t>(Block.Step)];
  }
  const TBlockInForce inForce = Values_.AtBlock(Block.Step, Block.Solved);
  const auto in = [&](TBoundaryList List, std::span<const double> Calculated,
                      std::string_view ListName) {
    return TListBlock{Calculated,     Block.Step, NodeCount_, ListName,
                      Lists_[List].Held.SmallBelow, Options_.SeriesPoints};
  };

  if (inForce.Pressures != nullptr) {
    TListResult& run = Lists_[TBoundaryList::Pressure];
    const TBlockExtremes block =
        CompareList(*inForce.Pressures, &TSpecPresNode::Pressure,
                    in(TBoundaryList::Pressure, Block.Pressure, "Specified-pressure"), run.Entries);
    Merge(block, run, inForce.PressureChanged, TBoundaryList::Pressure, own);
  }
  if (inForce.Concentrations != nullptr) {
    TListResult& run = Lists_[TBoundaryList::Concentration];
    const TBlockExtremes block = CompareList(
        *inForce.Concentrations, &TSpecConcNode::Concentration,
        in(TBoundaryList::Concentration, Block.Concentration, "Specified-concentration"),
        run.Entries);
    Merge(block, run, inForce.ConcentrationChanged, TBoundaryList::Concentration, own);
  }
}

void TBoundaryComparison::MoveInto(TCheckResults& Results) {
  Results.Lists = std::move(Lists_);
  Results.Steps = std::move(Steps_);
}

std::vector<uint8_t> FieldsNeededOf(int32_t NodeCount, const std::vector<TSpecPresNode>& Pressures,
                                    const std::vector<TSpecConcNode>& Concentrations) {
  std::vector<uint8_t> needed(static_cast<std::size_t>(std::max(NodeCount, 0)), 0);
  const auto mark = [&needed, NodeCount](int32_t NodeIndex, uint8_t Field) {
    if (NodeIndex >= 0 && NodeIndex < NodeCount)
      needed[static_cast<std::size_t>(NodeIndex)] |= Field;
  };
  for (const TSpecPresNode& entry : Pressures) mark(entry.NodeIndex, NeedsPressure);
  for (const TSpecConcNode& entry : Concentrations) mark(entry.NodeIndex, NeedsConcentration);
  return needed;
}

std::optional<int32_t> MatchingDigitCount(double RelativeDifference) {
  if (!(RelativeDifference > 0.0)) return std::nullopt;
  // Judged on the exact value of the double: a logarithm in double precision would round the
  // doubles nearest 1e-2, 1e-3 ... onto the whole number and count one digit too many.
  const long double L = std::log10(static_cast<long double>(RelativeDifference));
  const long double N = std::trunc(-L);
  if (N < 0) return 0;  // R of 10 or more: N + 1 would be 0 or less
  return static_cast<int32_t>(N) + 1;
}

std::string MatchingDigits(double RelativeDifference) {
  const std::optional<int32_t> digits = MatchingDigitCount(RelativeDifference);
  return digits ? std::to_string(*digits) : std::string();
}

}  // namespace zelvane
