/*
 * Replays a sorted list of changes over the starting entries to give the values a block is
 * compared against. TValuesInForce picks the step for each quantity and asks that quantity's
 * TListInForce, which keeps one working copy and a position in its changes. Rising steps only move
 * that position forward, while a lower step starts over from the beginning. The lists handed out
 * are that working copy itself, so the next request can overwrite them.
 */
#include "comparison/values_in_force.h"

#include <algorithm>
#include <cmath>


namespace zelvane {
namespace {

void SetValue(TSpecPresNode& Entry, const TEntryChange& Change) {
  Entry.Pressure = Change.Value;
  Entry.SecondValue = Change.SecondValue;
}
void SetValue(TSpecConcNode& Entry, const TEntryChange& Change) {
  Entry.Concentration = Change.Value;
}

double ValueOf(const TSpecPresNode& Entry) { return Entry.Pressure; }
double ValueOf(const TSpecConcNode& Entry) { return Entry.Concentration; }

// Zero in Smallest stands for nothing found yet, which is why values of 0 are passed over: storing
// one would look like an empty result.
void KeepSmallest(double Value, double& Smallest) {
  const double magnitude = std::fabs(Value);
  if (magnitude != 0.0 && (Smallest == 0.0 || magnitude < Smallest)) Smallest = magnitude;
}

// Half a decade: a bound between the values of the lowest decade and the others.
double SmallValuesBound(double Smallest) { return Smallest * std::sqrt(10.0); }

}  // namespace

// Current_ is copied from the member Start_, not from the parameter, which is already moved from.
// This relies on Start_ being declared before Current_ in the class.
template <typename TEntry>
TListInForce<TEntry>::TListInForce(std::vector<TEntry> Start, std::vector<int32_t> Nodes,
                                   std::vector<TEntryChange> Changes)
    : Start_(std::move(Start)), Nodes_(std::move(Nodes)), Changes_(std::move(Changes)),
      Current_(Start_) {}

template <typename TEntry>
void TListInForce<TEntry>::Apply(const TEntryChange& Change) {
  const auto entry = static_cast<std::size_t>(Change.Entry);
  // The user's own code sets such an entry whatever a file says.
  if (Nodes_[entry] < 0) return;
  TEntry& current = Current_[entry];
  if (!Change.Active) {
    current.NodeIndex = -1;
    return;
  }
  // Puts back the index that an earlier inactive change replaced with -1, so an entry can be
  // switched off and on again.
  current.NodeIndex = Nodes_[entry];
  SetValue(current, Change);
}

// With changes at steps 2, 5 and 9, At(5) applies the first two, At(7) applies nothing more, and
// At(3) returns to Start_ and applies only the first. Of several changes to one entry, the last in
// order wins.
template <typename TEntry>
const std::vector<TEntry>& TListInForce<TEntry>::At(int32_t Step) {
  if (Step < AppliedThrough_) {
    Current_ = Start_;  // same size: no allocation
    Applied_ = 0;
  }
  while (Applied_ < Changes_.size() && Changes_[Applied_].Step <= Step) Apply(Changes_[Applied_++]);
  // Starts at the lowest int32_t, so the first request never triggers a return to Start_.
  AppliedThrough_ = Step;
  return Current_;
}

template <typename TEntry>
bool TListInForce<TEntry>::ChangesAt(int32_t Step) const {
  // The binary search needs Changes_ sorted by step; it finds the first change of Step, and the
  // loop then looks for one whose entry is compared.
  const auto first = std::lower_bound(
      Changes_.begin(), Changes_.end(), Step,
      [](const TEntryChange& Change, int32_t Bound) { return Change.Step < Bound; });
  for (auto change = first; change != Changes_.end() && change->Step == Step; ++change)
    if (Nodes_[static_cast<std::size_t>(change->Entry)] >= 0) return true;
  return false;
}

template <typename TEntry>
std::vector<int32_t> TListInForce<TEntry>::ChangeSteps() const {
  std::vector<int32_t> steps;
  // Looking only at the last step kept is enough to drop repeats because the changes are sorted:
  // steps 3, 3, 7 give 3, 7.
  for (const TEntryChange& change : Changes_)
    if (Nodes_[static_cast<std::size_t>(change.Entry)] >= 0 &&
        (steps.empty() || steps.back() != change.Step))
      steps.push_back(change.Step);
  return steps;
}

// Start_ is tested by its own index, as an entry may be inactive at the start, while changes are
// tested against Nodes_, so a value that such an entry takes on later still counts.
template <typename TEntry>
double TListInForce<TEntry>::SmallestMagnitude() const {
  double smallest = 0.0;
  for (std::size_t i = 0; i < Start_.size(); ++i)
    if (Start_[i].NodeIndex >= 0) KeepSmallest(ValueOf(Start_[i]), smallest);
  for (const TEntryChange& change : Changes_)
    if (change.Active && Nodes_[static_cast<std::size_t>(change.Entry)] >= 0)
      KeepSmallest(change.Value, smallest);
  return smallest;
}

// The member definitions are in this source file, so a list of another entry type needs its own
// instantiation here to link.
template class TListInForce<TSpecPresNode>;
template class TListInForce<TSpecConcNode>;

namespace {

template <typename TEntry>
std::vector<int32_t> NodesOf(const std::vector<TEntry>& List) {
  std::vector<int32_t> nodes;
  nodes.reserve(List.size());
  for (const TEntry& entry : List) nodes.push_back(entry.NodeIndex);
  return nodes;
}

std::vector<TValueChange> ChangesAt(const std::vector<int32_t>& Steps,
                                    const std::vector<double>* StepTimes) {
  std::vector<TValueChange> changes;
  for (const int32_t step : Steps) {
    TValueChange& change = changes.emplace_back();
    change.Step = step;
    // A step outside StepTimes keeps its place in the result, with Time left at its default.
    if (StepTimes != nullptr && step >= 0 && static_cast<std::size_t>(step) < StepTimes->size())
      change.Time = (*StepTimes)[static_cast<std::size_t>(step)];
  }
  return changes;
}

}  // namespace

TValuesInForce TValuesInForce::Unchanging(std::vector<TSpecPresNode> Pressures,
                                          std::vector<TSpecConcNode> Concentrations) {
  // The indices must be copied out before the lists are moved from below.
  std::vector<int32_t> pressureNodes = NodesOf(Pressures);
  std::vector<int32_t> concentrationNodes = NodesOf(Concentrations);
  return TValuesInForce(
      true, true,
      TListInForce<TSpecPresNode>(std::move(Pressures), std::move(pressureNodes), {}),
      TListInForce<TSpecConcNode>(std::move(Concentrations), std::move(concentrationNodes), {}));
}

// Each quantity may come from a different step: in a transient run, a row with Pressure 4 and
// Concentration 6 compares pressures as of step 4 and concentrations as of step 6.
TBlockInForce TValuesInForce::AtBlock(int32_t Step, const TSolvedSteps* Solved) {
  const int32_t pressureStep = Solved != nullptr ? Solved->Pressure : Step;
  // A steady-transport run prints one block, labelled step 0, whose concentrations were solved
  // with the values of step 1.
  const int32_t concentrationStep =
      SteadyTransport_ ? 1 : (Solved != nullptr ? Solved->Concentration : Step);
  TBlockInForce block;
  // Step 0 of a transient quantity holds its initial conditions, not a solution.
  if (SteadyFlow_ || pressureStep > 0) {
    block.Pressures = &Pressure_.At(pressureStep);
    block.PressureChanged = Pressure_.ChangesAt(pressureStep);
  }
  if (SteadyTransport_ || concentrationStep > 0) {
    block.Concentrations = &Concentration_.At(concentrationStep);
    block.ConcentrationChanged = Concentration_.ChangesAt(concentrationStep);
  }
  return block;
}

TPerList<std::vector<TValueChange>> TValuesInForce::Changes(
    const std::vector<double>* StepTimes) const {
  TPerList<std::vector<TValueChange>> changes;
  changes[TBoundaryList::Pressure] = ChangesAt(Pressure_.ChangeSteps(), StepTimes);
  changes[TBoundaryList::Concentration] = ChangesAt(Concentration_.ChangeSteps(), StepTimes);
  return changes;
}

// A smallest magnitude of 0.002 gives a bound of about 0.0063; a list with no value other than 0
// gives 0.
TPerList<double> TValuesInForce::SmallValueBounds() const {
  TPerList<double> bounds;
  bounds[TBoundaryList::Pressure] = SmallValuesBound(Pressure_.SmallestMagnitude());
  bounds[TBoundaryList::Concentration] = SmallValuesBound(Concentration_.SmallestMagnitude());
  return bounds;
}

}  // namespace zelvane
