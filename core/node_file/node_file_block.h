// The handoff from the node file pass to whatever judges the values: what the pass is given
// once before it starts (TNodeFileSetup), each complete block it hands on in file order
// (TNodeFileBlock, to a TBlockSink), and what it found of the file itself (TNodeFileOutcome).
// Nothing else passes between the two, so the pass knows no boundary list and the comparison
// no line of the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelvane {

// Which fields of a node some list compares (TNodeFileSetup::FieldsNeeded).
inline constexpr uint8_t NeedsPressure = 1;
inline constexpr uint8_t NeedsConcentration = 2;

// What the pass needs to know of the run before its first line.
struct TNodeFileSetup {
  // The model's nodes: the data lines of a complete block.
  int32_t NodeCount = 0;
  // For each node, which of its fields a comparison reads (NeedsPressure, NeedsConcentration);
  // every other field need only be a valid number. Empty: every field is converted.
  std::vector<uint8_t> FieldsNeeded;
  // Whether blocks labelled step 0 hold solved values (steady flow or steady transport).
  bool StepZeroSolved = false;
  // Dataset 1's two title lines, which the node file's first two lines should show; null
  // where the input file's titles are not known.
  const std::array<std::string, 2>* Titles = nullptr;
  // The model time of each step t(0) .. t(M), where the input file and its run files give them;
  // null otherwise. A table of time steps that disagrees with them is another run's.
  const std::vector<double>* StepTimes = nullptr;
};

// A row of the node file's table of time steps: at printed step Step, the printed pressure was
// solved at step Pressure, the printed concentration at step Concentration.
struct TSolvedSteps {
  int32_t Step = 0;
  int32_t Pressure = 0;
  int32_t Concentration = 0;
  // The step's model time as the table prints it.
  std::string Time;
};

// One block with a data line for every node, as the pass hands it on. The spans hold each
// node's calculated values (by node index) and stay valid only during the call: the pass
// reads the next block into the same memory.
struct TNodeFileBlock {
  // The printed time step number of the block's header.
  int32_t Step = 0;
  // The model time the header prints, where it prints one.
  std::optional<double> Time;
  // The table's row for Step, where the file has a table that lists it.
  const TSolvedSteps* Solved = nullptr;
  std::span<const double> Pressure;
  std::span<const double> Concentration;
};

// Takes the complete blocks of a node file in file order. Whatever it keeps of a block it
// keeps by value, so that blocks of different pieces of a file can be judged apart and their
// findings merged in file order. A failure it throws ends the pass and is the check's.
class TBlockSink {
 public:
  virtual void TakeBlock(const TNodeFileBlock& Block) = 0;

 protected:
  ~TBlockSink() = default;
};

// What the pass found of the blocks it read, beside their values.
struct TNodeFileAccount {
  int32_t TimeStepHeaders = 0;
  // Blocks whose data lines are read (every block of a steady run, the blocks after step 0 of
  // a transient one), and those of them with all of the model's nodes.
  int32_t BlocksRead = 0;
  int32_t CompleteBlocks = 0;
  // The most data lines one block read held.
  int64_t FullestBlock = 0;
  std::optional<int32_t> LastCompleteStep;
  // The last block read has fewer data lines than the model's nodes.
  bool LastBlockIncomplete = false;
  // The file's last line has no line end and is no line the model could have written whole.
  bool EndsInsideLine = false;
  // The first title line that is not the input file's: as the node file shows it, then as
  // the input file has it.
  std::optional<std::array<std::string, 2>> OtherTitle;
};

// Everything the pass tells of the file once it has read it.
struct TNodeFileOutcome {
  TNodeFileAccount Account;
  // The number of the last time step header, if any.
  std::optional<int32_t> LastPrintedStep;
  // The model's box when it stopped on an error ("RUN TERMINATED DUE TO ERROR").
  bool ModelRunFailed = false;
  // The table of time steps, sorted by step.
  std::vector<TSolvedSteps> SolvedSteps;
};

}  // namespace zelvane
