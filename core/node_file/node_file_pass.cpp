/*
 * Takes a node file line by line and gathers node values, block counts and run facts in the shared
 * run state. HandleLine sorts the lines: a time step header closes the block before it and starts
 * the comparison, while a data line inside a block fills the next node. Cursor and state move
 * together, so lines must come in file order, each handled or counted by SkipCheckedDataLines.
 * Finish comes last and closes a block still open.
 */
#include "node_file/node_file_pass.h"

#include <algorithm>
#include <optional>
#include <string>

#include "check_errors.h"
#include "comparison/boundary_comparison.h"
#include "comparison/solved_steps_table.h"
#include "comparison/step_times_match.h"
#include "comparison/title_match.h"
#include "node_file/data_line_failure.h"
#include "node_file/node_file_lines.h"
#include "node_file/node_count_line.h"
#include "node_file/step_time.h"

namespace zelvane {
namespace {

// The fourth line, which states the mesh: its layout and its node count.
constexpr int64_t MeshLineIndex = 3;

}  // namespace

TNodeFilePass::TNodeFilePass(TRunState& State, char DecimalSeparator)
    : State_(State), Checks_(DecimalSeparator), Cursor_(State.StepZeroSolved) {}

bool TNodeFilePass::HandleLine(std::string_view line, bool isHeader) {
  // Counted before blank lines are passed over, so that line numbers in messages match the file.
  ++Cursor_.LineIndex;
  if (line.empty()) return true;
  if (isHeader) return HandleHeader(line);
  if (Cursor_.InBlock()) HandleDataLine(line);
  return true;
}

bool TNodeFilePass::HandleHeader(std::string_view line) {
  // Taken before Cursor_.Header moves the cursor on, because CloseBlock needs the old block's step
  // and size. NodeIndex names the last line read, so 99 means 100 lines.
  const bool wasInBlock = Cursor_.InBlock();
  const int32_t blockStep = Cursor_.TimeStep;
  const int64_t blockLines = Cursor_.NodeIndex + 1;
  EHeaderLine kind;
  try {
    kind = Cursor_.Header(line);
  } catch (const ECheckFailure& failure) {
    // The detail given here makes FailAtCurrentLine pass the failure on unchanged.
    throw ECheckFailure(failure.Message(), "line " + std::to_string(Cursor_.LineIndex + 1) +
                                               ": the time step number (characters 13 to 21)");
  }
  if (Cursor_.LineIndex == MeshLineIndex) CheckStatedNodeCount(line);
  if (Cursor_.LineIndex < 2 && State_.Titles != nullptr) CheckTitle(line);
  if (kind == EHeaderLine::ColumnHeading) return true;
  if (kind == EHeaderLine::TimeStep) {
    if (wasInBlock) CloseBlock(blockStep, blockLines);
    ++State_.Results.NodeFile.TimeStepHeaders;
    State_.Results.LastPrintedStep = Cursor_.TimeStep;
    if (TableOpen_) CloseSolvedStepsTable();
    if (Cursor_.InBlock()) {
      // Runs before BlockStep, BlockTime and AllNodesRead move on and before new data lines
      // overwrite NodeValues, so the comparison still finds what the block before left.
      CompareTimeStep(State_);
      State_.BlockStep = Cursor_.TimeStep;
      if (State_.TrackSteps) State_.BlockTime = StepTimeOf(line);
      State_.AllNodesRead = false;
    }
    // Only the number is left of the line, so a time step header never ends the reading.
    return true;
  }
  if (TableOpen_) {
    if (const std::optional<TSolvedSteps> row = SolvedStepsRow(line))
      State_.SolvedSteps.push_back(*row);
  } else if (!TableClosed_ && IsSolvedStepsHeading(line)) {
    TableOpen_ = true;
  }
  if (kind != EHeaderLine::EndOfRun) return true;
  // The model's box when it stopped on an error; a run that ends normally writes none.
  if (line.find("RUN TERMINATED DUE TO ERROR") != std::string_view::npos)
    State_.Results.ModelRunFailed = true;
  Ended_ = true;
  return false;
}

void TNodeFilePass::FailAtCurrentLine(const ECheckFailure& Failure,
                                      std::string_view Line) const {
  // Only a data line inside a block whose failure has no place yet is given one; a failure with a
  // detail, or on a header or blank line, goes on as it is.
  if (Failure.Detail().empty() && Cursor_.InBlock() && !Line.empty() && !IsHeaderText(Line))
    FailAtDataLine(Failure, Cursor_.LineIndex, Cursor_.TimeStep, Cursor_.NodeIndex, Line,
                   Cursor_.Offsets, Checks_.Separator);
  throw Failure;
}

bool TNodeFilePass::HandleUnendedLastLine(std::string_view line, bool isHeader) {
  // HandleDataLine moves the cursor and may set AllNodesRead before it reads the fields, so both
  // are put back when the cut-off line does not read. False tells the caller that the file ends
  // inside a line. A line beyond the last node stays an error even when cut off.
  const TNodeFileCursor cursor = Cursor_;
  const bool allNodesRead = State_.AllNodesRead;
  try {
    HandleLine(line, isHeader);
    return true;
  } catch (const ECheckFailure& failure) {
    if (failure.Message() == messages::TooManyDataLines) throw;
    Cursor_ = cursor;
    State_.AllNodesRead = allNodesRead;
    return false;
  }
}

// Before any block is compared: a node file of another mesh would be compared node by node
// against boundary values it never had.
void TNodeFilePass::CheckStatedNodeCount(std::string_view line) const {
  const std::optional<int64_t> stated = StatedNodeCount(line);
  if (stated && *stated != State_.NodeCount)
    throw ECheckFailure(OtherNodeCountMessage(*stated, State_.NodeCount));
}

void TNodeFilePass::CheckTitle(std::string_view line) {
  std::optional<std::array<std::string, 2>>& other = State_.Results.NodeFile.OtherTitle;
  const std::string& title = (*State_.Titles)[static_cast<std::size_t>(Cursor_.LineIndex)];
  if (other || SameTitle(line, title)) return;
  const std::size_t end = title.find_last_not_of(" \t\r");
  other = std::array<std::string, 2>{std::string(ShownTitle(line)),
                                     title.substr(0, end == std::string::npos ? 0 : end + 1)};
}

void TNodeFilePass::Finish() {
  // No time step header follows the last block, so it is counted here; a second call would count
  // it twice.
  if (Cursor_.InBlock()) CloseBlock(Cursor_.TimeStep, Cursor_.NodeIndex + 1);
}

void TNodeFilePass::CloseBlock(int32_t Step, int64_t Lines) {
  TNodeFileAccount& account = State_.Results.NodeFile;
  ++account.BlocksRead;
  account.FullestBlock = std::max(account.FullestBlock, Lines);
  account.LastBlockIncomplete = Lines < State_.NodeCount;
  if (!account.LastBlockIncomplete) {
    ++account.CompleteBlocks;
    account.LastCompleteStep = Step;
  }
}

// The table stands above the first block; its rows are looked up by step.
void TNodeFilePass::CloseSolvedStepsTable() {
  TableOpen_ = false;
  TableClosed_ = true;
  // Stable, so that rows of the same step keep their file order.
  std::stable_sort(State_.SolvedSteps.begin(), State_.SolvedSteps.end(),
                   [](const TSolvedSteps& a, const TSolvedSteps& b) { return a.Step < b.Step; });
  // Before the first block is compared: a table of other times is another run's.
  if (State_.StepTimes != nullptr)
    CheckTabledStepTimes(State_.SolvedSteps, *State_.StepTimes, Checks_.Separator);
}

void TNodeFilePass::HandleDataLine(std::string_view line) {
  const int64_t node = ++Cursor_.NodeIndex;
  // With 100 nodes the 100th line has index 99 and sets AllNodesRead; the 101st has index 100 and
  // fails before NodeValues is indexed.
  if (node == State_.NodeCount - 1) State_.AllNodesRead = true;
  if (node >= State_.NodeCount)
    FailTooManyDataLines(Cursor_.LineIndex, Cursor_.TimeStep, State_.NodeCount);
  const auto at = static_cast<std::size_t>(node);
  // A failure here is placed by the reader, outside the loop over the lines.
  ReadDataLine(line, Cursor_.Offsets, FieldsNeededAt(State_, node), Checks_,
               State_.NodeValues.Pressure[at], State_.NodeValues.Concentration[at]);
}

// Moves the cursor as HandleLine would, but stores no values, so the lines must hold none that the
// comparison needs. Count must not lead past the last node: the equality below would be stepped
// over and the excess line not reported. From NodeIndex 9, five lines lead to 14.
void TNodeFilePass::SkipCheckedDataLines(int64_t Count) {
  Cursor_.LineIndex += Count;
  if (Count == 0 || !Cursor_.InBlock()) return;
  Cursor_.NodeIndex += Count;
  if (Cursor_.NodeIndex == State_.NodeCount - 1) State_.AllNodesRead = true;
}

std::size_t TNodeFilePass::DataLineLength() const {
  return std::max(Cursor_.Offsets.Pressure, Cursor_.Offsets.Concentration) + NodeFieldWidth;
}

}  // namespace zelvane
