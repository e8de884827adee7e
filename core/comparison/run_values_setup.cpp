#include "comparison/run_values_setup.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "check_errors.h"

namespace zelvane {
namespace {

// Restart state flags.
constexpr int32_t SetByUserCode = -1;
constexpr int32_t Inactive = 2;

// The node number (from 1) of a list entry: a negative index is the number as written.
int64_t NodeNumberOf(int32_t NodeIndex) {
  return NodeIndex >= 0 ? int64_t{NodeIndex} + 1 : -int64_t{NodeIndex};
}

// (node number, entry) pairs, sorted by node number, of the entry a file changes for each
// node: the first the list holds with that number, as written or negative. The model accepts a
// node named twice in a list and never changes its later entries.
template <typename TEntry>
std::vector<std::pair<int64_t, int32_t>> FirstEntryByNode(const std::vector<TEntry>& List) {
  std::vector<std::pair<int64_t, int32_t>> byNode;
  byNode.reserve(List.size());
  for (std::size_t i = 0; i < List.size(); ++i)
    byNode.emplace_back(NodeNumberOf(List[i].NodeIndex), static_cast<int32_t>(i));
  std::sort(byNode.begin(), byNode.end());
  byNode.erase(std::unique(byNode.begin(), byNode.end(),
                           [](const auto& A, const auto& B) { return A.first == B.first; }),
               byNode.end());
  return byNode;
}

template <typename TChange>
void AddChanges(int32_t Step, const std::vector<TChange>& Changes,
                const std::vector<std::pair<int64_t, int32_t>>& ByNode,
                std::vector<TEntryChange>& Out) {
  for (const TChange& change : Changes) {
    const int64_t node = change.Node < 0 ? -int64_t{change.Node} : int64_t{change.Node};
    const auto entry = std::lower_bound(
        ByNode.begin(), ByNode.end(), node,
        [](const std::pair<int64_t, int32_t>& A, int64_t N) { return A.first < N; });
    // The time-dependent file's reader refuses a node that no entry holds.
    if (entry == ByNode.end() || entry->first != node) continue;
    TEntryChange out{Step, entry->second, change.Node > 0, 0.0, 0.0};
    if constexpr (requires { change.PBC; }) {
      out.Value = change.PBC;
      out.SecondValue = change.UBC;
    } else {
      out.Value = change.UBC;
    }
    Out.push_back(out);
  }
}

// Each entry's node index, negative for an entry that is never compared.
template <typename TEntry>
std::vector<int32_t> ComparedNodes(const std::vector<TEntry>& List,
                                   const std::vector<int32_t>* RestartStates) {
  std::vector<int32_t> nodes;
  nodes.reserve(List.size());
  for (std::size_t i = 0; i < List.size(); ++i) {
    const bool userCode =
        RestartStates != nullptr && (*RestartStates)[i] == SetByUserCode;
    nodes.push_back(userCode ? -1 : List[i].NodeIndex);
  }
  return nodes;
}

// The list at a restart's first step: its values and which entries are active come from the
// restart file.
template <typename TEntry, typename TSet>
std::vector<TEntry> RestartStart(std::vector<TEntry> List, const std::vector<double>& Values,
                                 const std::vector<int32_t>& States, TSet Set) {
  for (std::size_t i = 0; i < List.size(); ++i) {
    if (List[i].NodeIndex < 0) continue;
    if (States[i] == SetByUserCode || States[i] == Inactive)
      List[i].NodeIndex = -1;
    else
      Set(List[i], Values[i]);
  }
  return List;
}

void RequireRestartLength(std::size_t Restart, std::size_t List, const char* What) {
  if (Restart == List) return;
  throw ECheckFailure("The restart file holds " + std::to_string(Restart) + " " + What +
                      " entries, the input file " + std::to_string(List));
}

}  // namespace

reader::TBoundaryFileRules BoundaryFileRulesOf(const TInputLists& Lists) {
  reader::TBoundaryFileRules rules;
  const int32_t nodeCount = Lists.NodeCount;
  rules.NN = nodeCount;
  rules.InPressureList.assign(static_cast<std::size_t>(nodeCount) + 1, false);
  rules.InConcentrationList.assign(static_cast<std::size_t>(nodeCount) + 1, false);
  auto mark = [nodeCount](std::vector<bool>& In, int32_t NodeIndex) {
    const int64_t node = NodeNumberOf(NodeIndex);
    if (node >= 1 && node <= nodeCount) In[static_cast<std::size_t>(node)] = true;
  };
  for (const TSpecPresNode& entry : Lists.Pressures) mark(rules.InPressureList, entry.NodeIndex);
  for (const TSpecConcNode& entry : Lists.Concentrations)
    mark(rules.InConcentrationList, entry.NodeIndex);
  return rules;
}

TValuesInForce ValuesInForceOf(const TInputLists& Lists, const reader::TRunControl& Control,
                               const reader::TRunHistory* History) {
  std::vector<TSpecPresNode> pressures = Lists.Pressures;
  std::vector<TSpecConcNode> concentrations = Lists.Concentrations;
  const std::vector<int32_t>* pressureStates = nullptr;
  const std::vector<int32_t>* concentrationStates = nullptr;
  std::vector<TEntryChange> pressureChanges;
  std::vector<TEntryChange> concentrationChanges;

  if (History != nullptr && History->Restart) {
    const reader::TRestartState& restart = *History->Restart;
    RequireRestartLength(restart.PBC.size(), pressures.size(), "specified-pressure");
    RequireRestartLength(restart.UBC.size(), concentrations.size(), "specified-concentration");
    pressureStates = &restart.PressureStates;
    concentrationStates = &restart.ConcentrationStates;
    pressures = RestartStart(std::move(pressures), restart.PBC, restart.PressureStates,
                             [](TSpecPresNode& Entry, double V) { Entry.Pressure = V; });
    concentrations =
        RestartStart(std::move(concentrations), restart.UBC, restart.ConcentrationStates,
                     [](TSpecConcNode& Entry, double V) { Entry.Concentration = V; });
  }
  if (History != nullptr) {
    const auto pressureEntries = FirstEntryByNode(Lists.Pressures);
    const auto concentrationEntries = FirstEntryByNode(Lists.Concentrations);
    for (const reader::TBoundaryBlock& block : History->Blocks) {
      // The node file's block of a restart step holds the restart file's values: what a block
      // of that step changes (steady flow only keeps one) is in force from the next step on.
      const bool restartStep = History->Restart && block.Step == History->Restart->IT;
      const int32_t from = restartStep ? block.Step + 1 : block.Step;
      // The model uses specified pressures only where it solves for pressure with them: at
      // step 0 when flow is steady, from step 1 on when it is transient.
      if ((block.Step == 0) == Control.SteadyFlow)
        AddChanges(from, block.Pressures, pressureEntries, pressureChanges);
      AddChanges(from, block.Concentrations, concentrationEntries, concentrationChanges);
    }
  }

  std::vector<int32_t> pressureNodes = ComparedNodes(Lists.Pressures, pressureStates);
  std::vector<int32_t> concentrationNodes =
      ComparedNodes(Lists.Concentrations, concentrationStates);
  return TValuesInForce(
      Control.SteadyFlow, Control.SteadyTransport,
      TListInForce<TSpecPresNode>(std::move(pressures), std::move(pressureNodes),
                                  std::move(pressureChanges)),
      TListInForce<TSpecConcNode>(std::move(concentrations), std::move(concentrationNodes),
                                  std::move(concentrationChanges)));
}

namespace {

template <typename TEntry>
bool SetByUser(const std::vector<TEntry>& List, const std::vector<int32_t>* States,
               std::size_t I) {
  return List[I].NodeIndex < 0 || (States != nullptr && (*States)[I] == SetByUserCode);
}

template <typename TEntry>
int32_t NotCheckable(const std::vector<TEntry>& List, const std::vector<int32_t>* States) {
  int32_t count = 0;
  for (std::size_t i = 0; i < List.size(); ++i)
    if (SetByUser(List, States, i)) ++count;
  return count;
}

// The node an entry names: its index plus one, or for an entry set by the user's own code the
// node of its negative number.
int32_t EntryNodeOf(int32_t NodeIndex) {
  return NodeIndex >= 0 ? NodeIndex + 1 : (NodeIndex == INT32_MIN ? INT32_MAX : -NodeIndex);
}

template <typename TEntry>
std::vector<TEntryWorst> EntriesOf(const std::vector<TEntry>& List,
                                   const std::vector<int32_t>* States) {
  std::vector<TEntryWorst> entries(List.size());
  for (std::size_t i = 0; i < List.size(); ++i) {
    entries[i].Node = EntryNodeOf(List[i].NodeIndex);
    entries[i].SetByUserCode = SetByUser(List, States, i);
  }
  return entries;
}

const std::vector<int32_t>* StatesOf(const reader::TRunHistory* History, TBoundaryList List) {
  if (History == nullptr || !History->Restart) return nullptr;
  return List == TBoundaryList::Pressure ? &History->Restart->PressureStates
                                         : &History->Restart->ConcentrationStates;
}

}  // namespace

TPerList<int32_t> NotCheckableCounts(const TInputLists& Lists, const reader::TRunHistory* History) {
  TPerList<int32_t> counts;
  counts[TBoundaryList::Pressure] =
      NotCheckable(Lists.Pressures, StatesOf(History, TBoundaryList::Pressure));
  counts[TBoundaryList::Concentration] =
      NotCheckable(Lists.Concentrations, StatesOf(History, TBoundaryList::Concentration));
  return counts;
}

TPerList<std::vector<TEntryWorst>> StartingEntries(const TInputLists& Lists,
                                                   const reader::TRunHistory* History) {
  TPerList<std::vector<TEntryWorst>> entries;
  entries[TBoundaryList::Pressure] =
      EntriesOf(Lists.Pressures, StatesOf(History, TBoundaryList::Pressure));
  entries[TBoundaryList::Concentration] =
      EntriesOf(Lists.Concentrations, StatesOf(History, TBoundaryList::Concentration));
  return entries;
}

}  // namespace zelvane
