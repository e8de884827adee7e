// The comparison of calculated with specified boundary values: each complete block of the
// node file against the values in force at the steps at which its values were solved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check_types.h"
#include "comparison/values_in_force.h"
#include "node_file/node_file_block.h"

namespace zelvane {

// What the comparison keeps beyond each list's extremes.
struct TComparisonOptions {
  // Each compared block's own extremes (TStepExtremes), in file order.
  bool KeepSteps = false;
  // Each entry's largest difference over the run (TListResult::Entries): kept for a list
  // whose Entries the comparison is given sized to the list.
  bool KeepEntries = false;
  // With KeepEntries, the most points each entry's series keeps (even); 0: none kept.
  std::size_t SeriesPoints = 0;
  // The model time of each step as the run's files give it, for the blocks' computed times
  // and the times of the changes; may be null.
  const std::vector<double>* StepTimes = nullptr;
};

// Takes the node file pass's blocks and keeps, for each list, its extremes, how closely it
// held its values other than 0 and, where asked, each block's and each entry's own. Fails
// with "Invalid floating point operation" for a value that is not finite, "Floating point
// overflow" for a difference beyond the double range, and with a message naming the node for
// an entry whose node index is at or above NodeCount.
class TBoundaryComparison final : public TBlockSink {
 public:
  // Entries: for each list, its entries' starting records (node numbers, set by the user's own
  // code) where KeepEntries asks for them; empty otherwise.
  TBoundaryComparison(int32_t NodeCount, TValuesInForce Values, const TComparisonOptions& Options,
                      TPerList<std::vector<TEntryWorst>> Entries = {});

  void TakeBlock(const TNodeFileBlock& Block) override;

  // What the blocks taken so far found, per list and per block.
  const TPerList<TListResult>& Lists() const { return Lists_; }
  const std::vector<TStepExtremes>& Steps() const { return Steps_; }
  // Moves both into Results, once the pass has ended: the lists' results are the
  // comparison's, to which the check then adds what it knows beyond the blocks.
  void MoveInto(TCheckResults& Results);

 private:
  int32_t NodeCount_;
  TValuesInForce Values_;
  TComparisonOptions Options_;
  TPerList<TListResult> Lists_;
  std::vector<TStepExtremes> Steps_;
};

// Which fields of which nodes the comparison reads (TNodeFileSetup::FieldsNeeded): only those
// of the lists' nodes, since an entry keeps its node for the whole run (values in force change
// its value and whether it is active, never its node).
std::vector<uint8_t> FieldsNeededOf(int32_t NodeCount, const std::vector<TSpecPresNode>& Pressures,
                                    const std::vector<TSpecConcNode>& Concentrations);

// Number of matching significant digits for a relative difference: empty when it is not
// above 0, otherwise a whole number of 0 or more in decimal.
std::string MatchingDigits(double RelativeDifference);
// The same as a number.
std::optional<int32_t> MatchingDigitCount(double RelativeDifference);

}  // namespace zelvane
