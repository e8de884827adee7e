// Which specified value each boundary entry holds at each step of the run, and which entries
// are active: the lists as the run began, changed step by step by the time-dependent boundary
// files. A block of the node file is compared against the values in force at the step at
// which the model solved what it prints.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "check_types.h"

namespace zelvane {

// From Step on, entry Entry of a list holds Value, or (Active false) is held nowhere.
struct TEntryChange {
  int32_t Step = 0;
  int32_t Entry = 0;
  bool Active = true;
  double Value = 0.0;
  double SecondValue = 0.0;  // pressure entries only: carried
};

// One list's entries at any step, found by applying its changes in order. Blocks mostly come
// in rising step order, so each is a few changes on from the one before; a step lower than
// the last one asked starts again from the beginning.
template <typename TEntry>
class TListInForce {
 public:
  // Start: the entries at the run's first step, a negative NodeIndex for an entry not
  // compared then. Nodes: each entry's node index when active, negative for an entry that is
  // never compared (its changes are dropped). Changes: sorted by step, in the order applied.
  TListInForce(std::vector<TEntry> Start, std::vector<int32_t> Nodes,
               std::vector<TEntryChange> Changes);

  // The entries in force once every change up to and including Step has been applied.
  const std::vector<TEntry>& At(int32_t Step);
  // Whether a change of an entry that is compared comes into force at Step.
  bool ChangesAt(int32_t Step) const;
  // The steps at which such changes come into force, each once in rising order.
  std::vector<int32_t> ChangeSteps() const;
  // The smallest magnitude other than 0 of the values its compared entries can hold over the
  // run; 0 when there is none.
  double SmallestMagnitude() const;

 private:
  void Apply(const TEntryChange& Change);

  std::vector<TEntry> Start_;
  std::vector<int32_t> Nodes_;
  std::vector<TEntryChange> Changes_;
  std::vector<TEntry> Current_;
  std::size_t Applied_ = 0;
  int32_t AppliedThrough_ = std::numeric_limits<int32_t>::min();
};

// The lists one block is compared against, and whether a time-dependent file changed a value
// of each at the step at which the block's values were solved. A null list: the block holds
// no solution of it (the initial conditions of a transient run).
struct TBlockInForce {
  const std::vector<TSpecPresNode>* Pressures = nullptr;
  const std::vector<TSpecConcNode>* Concentrations = nullptr;
  bool PressureChanged = false;
  bool ConcentrationChanged = false;
};

class TValuesInForce {
 public:
  TValuesInForce(bool SteadyFlow, bool SteadyTransport, TListInForce<TSpecPresNode> Pressure,
                 TListInForce<TSpecConcNode> Concentration)
      : SteadyFlow_(SteadyFlow), SteadyTransport_(SteadyTransport),
        Pressure_(std::move(Pressure)), Concentration_(std::move(Concentration)) {}

  // Both lists as they are, every entry compared at every block: a run without time-dependent
  // files of a model that solves at every step.
  static TValuesInForce Unchanging(std::vector<TSpecPresNode> Pressures,
                                   std::vector<TSpecConcNode> Concentrations);

  // For the block of printed step Step: the lists in force at the latest steps at which the
  // printed pressure and concentration were solved (Solved, the table's row of the step, else
  // the block's own step), and whether each is compared at all: the initial conditions of a
  // transient run are not; a steady-transport run's concentrations are the solution with step
  // 1's values. The lists stay valid until the next call.
  TBlockInForce AtBlock(int32_t Step, const TSolvedSteps* Solved);

  // The bound below which a specified value counts among a list's smallest: half a decade
  // above the smallest magnitude other than 0 the list can hold.
  TPerList<double> SmallValueBounds() const;

  // The steps at which the lists' values change, with their times from StepTimes where it
  // holds them (may be null).
  TPerList<std::vector<TValueChange>> Changes(const std::vector<double>* StepTimes) const;

 private:
  bool SteadyFlow_;
  bool SteadyTransport_;
  TListInForce<TSpecPresNode> Pressure_;
  TListInForce<TSpecConcNode> Concentration_;
};

}  // namespace zelvane
