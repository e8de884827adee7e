// One node file pass as a check makes it, for the tests of the pass: the run's lists compared
// against every block the pass hands on (both lists at every block), and each handed-on block
// recorded as it came.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check_types.h"
#include "comparison/boundary_comparison.h"
#include "comparison/values_in_force.h"
#include "node_file/node_file_block.h"
#include "node_file/pass/node_file_reader.h"

namespace zelvane::testing {

// A block as the pass handed it on, its values copied.
struct TRecordedBlock {
  int32_t Step = 0;
  std::optional<double> Time;
  std::optional<TSolvedSteps> Solved;
  std::vector<double> Pressure;
  std::vector<double> Concentration;
};

class TPassRun {
 public:
  explicit TPassRun(int32_t NodeCount, std::vector<TSpecPresNode> PressureList = {},
                    std::vector<TSpecConcNode> ConcentrationList = {})
      : Pressures(std::move(PressureList)), Concentrations(std::move(ConcentrationList)) {
    Setup.NodeCount = NodeCount;
  }

  // Only the fields of the lists' nodes are read, as a check reads them.
  void ReadOnlyNeededFields() {
    Setup.FieldsNeeded = FieldsNeededOf(Setup.NodeCount, Pressures, Concentrations);
  }

  // One pass over Path; fails as the pass fails, after the blocks before the failure.
  void Read(const std::string& Path, const TNodeFileOptions& Options = {}) {
    TComparisonOptions options;
    options.KeepSteps = KeepSteps;
    TSink sink(*this, TBoundaryComparison(Setup.NodeCount,
                                          TValuesInForce::Unchanging(Pressures, Concentrations),
                                          options));
    Blocks.clear();
    try {
      Outcome = ReadNodeFile(Path, Setup, sink, Options);
    } catch (...) {
      Lists = sink.Comparison.Lists();
      throw;
    }
    Lists = sink.Comparison.Lists();
    Steps = sink.Comparison.Steps();
  }

  const TListResult& Pressure() const { return Lists[TBoundaryList::Pressure]; }
  const TListResult& Concentration() const { return Lists[TBoundaryList::Concentration]; }
  // Whether the file's last block read was complete (and so handed on).
  bool LastBlockComplete() const { return !Outcome.Account.LastBlockIncomplete; }

  TNodeFileSetup Setup;
  std::vector<TSpecPresNode> Pressures;
  std::vector<TSpecConcNode> Concentrations;
  bool KeepSteps = false;
  // Whether each handed-on block's values are copied into Blocks (its step always is).
  bool RecordValues = true;

  TNodeFileOutcome Outcome;
  std::vector<TRecordedBlock> Blocks;
  TPerList<TListResult> Lists;
  std::vector<TStepExtremes> Steps;

 private:
  struct TSink final : TBlockSink {
    TSink(TPassRun& Run, TBoundaryComparison ComparisonOfRun)
        : Run_(Run), Comparison(std::move(ComparisonOfRun)) {}
    void TakeBlock(const TNodeFileBlock& Block) override {
      TRecordedBlock& recorded = Run_.Blocks.emplace_back();
      recorded.Step = Block.Step;
      recorded.Time = Block.Time;
      if (Block.Solved != nullptr) recorded.Solved = *Block.Solved;
      if (Run_.RecordValues) {
        recorded.Pressure.assign(Block.Pressure.begin(), Block.Pressure.end());
        recorded.Concentration.assign(Block.Concentration.begin(), Block.Concentration.end());
      }
      Comparison.TakeBlock(Block);
    }
    TPassRun& Run_;
    TBoundaryComparison Comparison;
  };
};

}  // namespace zelvane::testing
