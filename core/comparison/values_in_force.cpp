#include "comparison/values_in_force.h"

#include <algorithm>
#include <cmath>

#include "comparison/solved_steps_table.h"

namespace zelvane {
namespace {

void SetValue(TSpecPresNode& entry, const TEntryChange& change) {
  entry.Pressure = change.Value;
  entry.SecondValue = change.SecondValue;
}
void SetValue(TSpecConcNode& entry, const TEntryChange& change) {
  entry.Concentration = change.Value;
}

double ValueOf(const TSpecPresNode& entry) { return entry.Pressure; }
double ValueOf(const TSpecConcNode& entry) { return entry.Concentration; }

void KeepSmallest(double Value, double& Smallest) {
  const double magnitude = std::fabs(Value);
  if (magnitude != 0.0 && (Smallest == 0.0 || magnitude < Smallest)) Smallest = magnitude;
}

// Half a decade: a bound between the values of the lowest decade and the others.
double SmallValuesBound(double Smallest) { return Smallest * std::sqrt(10.0); }

}  // namespace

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
  current.NodeIndex = Nodes_[entry];
  SetValue(current, Change);
}

template <typename TEntry>
const std::vector<TEntry>& TListInForce<TEntry>::At(int32_t Step) {
  if (Step < AppliedThrough_) {
    Current_ = Start_;  // same size: no allocation
    Applied_ = 0;
  }
  while (Applied_ < Changes_.size() && Changes_[Applied_].Step <= Step) Apply(Changes_[Applied_++]);
  AppliedThrough_ = Step;
  return Current_;
}

template <typename TEntry>
bool TListInForce<TEntry>::ChangesAt(int32_t Step) const {
  const auto first = std::lower_bound(
      Changes_.begin(), Changes_.end(), Step,
      [](const TEntryChange& change, int32_t step) { return change.Step < step; });
  for (auto change = first; change != Changes_.end() && change->Step == Step; ++change)
    if (Nodes_[static_cast<std::size_t>(change->Entry)] >= 0) return true;
  return false;
}

template <typename TEntry>
std::vector<int32_t> TListInForce<TEntry>::ChangeSteps() const {
  std::vector<int32_t> steps;
  for (const TEntryChange& change : Changes_)
    if (Nodes_[static_cast<std::size_t>(change.Entry)] >= 0 &&
        (steps.empty() || steps.back() != change.Step))
      steps.push_back(change.Step);
  return steps;
}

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

template class TListInForce<TSpecPresNode>;
template class TListInForce<TSpecConcNode>;

void TValuesInForce::PrepareBlock(TRunState& State) {
  const TSolvedSteps* solved = FindSolvedSteps(State.SolvedSteps, State.BlockStep);
  const int32_t pressureStep = solved != nullptr ? solved->Pressure : State.BlockStep;
  // A steady-transport run prints one block, labelled step 0, whose concentrations were solved
  // with the values of step 1.
  const int32_t concentrationStep =
      SteadyTransport_ ? 1 : (solved != nullptr ? solved->Concentration : State.BlockStep);
  // Step 0 of a transient quantity holds its initial conditions, not a solution.
  State.ComparePressure = SteadyFlow_ || pressureStep > 0;
  State.CompareConcentration = SteadyTransport_ || concentrationStep > 0;
  if (State.ComparePressure) State.PresNodes = Pressure_.At(pressureStep);
  if (State.CompareConcentration) State.ConcNodes = Concentration_.At(concentrationStep);
  State.PressureChanged = State.ComparePressure && Pressure_.ChangesAt(pressureStep);
  State.ConcentrationChanged =
      State.CompareConcentration && Concentration_.ChangesAt(concentrationStep);
}

namespace {

std::vector<TCheckResults::TChange> ChangesAt(const std::vector<int32_t>& Steps,
                                              const std::vector<double>* StepTimes) {
  std::vector<TCheckResults::TChange> changes;
  for (const int32_t step : Steps) {
    TCheckResults::TChange& change = changes.emplace_back();
    change.Step = step;
    if (StepTimes != nullptr && step >= 0 && static_cast<std::size_t>(step) < StepTimes->size())
      change.Time = (*StepTimes)[static_cast<std::size_t>(step)];
  }
  return changes;
}

}  // namespace

void TValuesInForce::MarkChanges(TCheckResults& Results,
                                 const std::vector<double>* StepTimes) const {
  Results.PressureChanges = ChangesAt(Pressure_.ChangeSteps(), StepTimes);
  Results.ConcentrationChanges = ChangesAt(Concentration_.ChangeSteps(), StepTimes);
}

void TValuesInForce::MarkSmallestValues(TCheckResults& Results) const {
  Results.PressureHeld.SmallBelow = SmallValuesBound(Pressure_.SmallestMagnitude());
  Results.ConcentrationHeld.SmallBelow = SmallValuesBound(Concentration_.SmallestMagnitude());
}

}  // namespace zelvane
