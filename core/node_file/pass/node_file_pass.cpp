#include "node_file/pass/node_file_pass.h"

#include <algorithm>
#include <optional>
#include <string>

#include "check_errors.h"
#include "node_file/header/solved_steps_table.h"
#include "comparison/step_times_match.h"
#include "node_file/header/title_match.h"
#include "node_file/pass/data_line_failure.h"
#include "node_file/lines/node_file_lines.h"
#include "node_file/header/node_count_line.h"
#include "node_file/header/step_time.h"

namespace zelvane {
namespace {

// The fourth line, which states the mesh: its layout and its node count.
constexpr int64_t MeshLineIndex = 3;

}  // namespace

TNodeFilePass::TNodeFilePass(const TNodeFileSetup& Setup, TBlockSink& Sink, char DecimalSeparator)
    : Setup_(Setup), Sink_(Sink), Checks_(DecimalSeparator), Cursor_(Setup.StepZeroSolved),
      Pressure_(static_cast<std::size_t>(std::max(Setup.NodeCount, 0)), 0.0),
      Concentration_(static_cast<std::size_t>(std::max(Setup.NodeCount, 0)), 0.0) {}

bool TNodeFilePass::HandleLine(std::string_view Line, bool IsHeader) {
  ++Cursor_.LineIndex;
  if (Line.empty()) return true;
  if (IsHeader) return HandleHeader(Line);
  if (Cursor_.InBlock()) HandleDataLine(Line);
  return true;
}

bool TNodeFilePass::HandleHeader(std::string_view Line) {
  const bool wasInBlock = Cursor_.InBlock();
  const int32_t blockStep = Cursor_.TimeStep;
  const int64_t blockLines = Cursor_.NodeIndex + 1;
  THeaderLine kind;
  try {
    kind = Cursor_.Header(Line);
  } catch (const ECheckFailure& failure) {
    throw ECheckFailure(failure.Message(), "line " + std::to_string(Cursor_.LineIndex + 1) +
                                               ": the time step number (characters 13 to 21)");
  }
  if (Cursor_.LineIndex == MeshLineIndex) CheckStatedNodeCount(Line);
  if (Cursor_.LineIndex < 2 && Setup_.Titles != nullptr) CheckTitle(Line);
  if (kind == THeaderLine::ColumnHeading) return true;
  if (kind == THeaderLine::TimeStep) {
    ++Outcome_.Account.TimeStepHeaders;
    Outcome_.LastPrintedStep = Cursor_.TimeStep;
    if (TableOpen_) CloseSolvedStepsTable();
    if (wasInBlock) CloseBlock(blockStep, blockLines);
    if (Cursor_.InBlock()) BlockTime_ = StepTimeOf(Line);
    // Only the number is left of the line, so a time step header never ends the reading.
    return true;
  }
  if (TableOpen_) {
    if (const std::optional<TSolvedSteps> row = SolvedStepsRow(Line))
      Outcome_.SolvedSteps.push_back(*row);
  } else if (!TableClosed_ && IsSolvedStepsHeading(Line)) {
    TableOpen_ = true;
  }
  if (kind != THeaderLine::EndOfRun) return true;
  // The model's box when it stopped on an error; a run that ends normally writes none.
  if (Line.find("RUN TERMINATED DUE TO ERROR") != std::string_view::npos)
    Outcome_.ModelRunFailed = true;
  Ended_ = true;
  return false;
}

void TNodeFilePass::FailAtCurrentLine(const ECheckFailure& Failure,
                                      std::string_view Line) const {
  if (Failure.Detail().empty() && Cursor_.InBlock() && !Line.empty() && !IsHeaderText(Line))
    FailAtDataLine(Failure, Cursor_.LineIndex, Cursor_.TimeStep, Cursor_.NodeIndex, Line,
                   Cursor_.Offsets, Checks_.Separator);
  throw Failure;
}

bool TNodeFilePass::HandleUnendedLastLine(std::string_view Line, bool IsHeader) {
  const TNodeFileCursor cursor = Cursor_;
  const TNodeFileOutcome outcome = Outcome_;
  const std::optional<double> blockTime = BlockTime_;
  HoldBlocks_ = true;
  try {
    HandleLine(Line, IsHeader);
  } catch (const ECheckFailure& failure) {
    HoldBlocks_ = false;
    HeldBlock_.reset();
    if (failure.Message() == messages::TooManyDataLines) throw;
    Cursor_ = cursor;
    Outcome_ = outcome;
    BlockTime_ = blockTime;
    return false;
  }
  HoldBlocks_ = false;
  if (HeldBlock_) {
    const THeldBlock held = *HeldBlock_;
    HeldBlock_.reset();
    HandOn(held.Step, held.Time);
  }
  return true;
}

// Before any block is compared: a node file of another mesh would be compared node by node
// against boundary values it never had.
void TNodeFilePass::CheckStatedNodeCount(std::string_view Line) const {
  const std::optional<int64_t> stated = StatedNodeCount(Line);
  if (stated && *stated != Setup_.NodeCount)
    throw ECheckFailure(OtherNodeCountMessage(*stated, Setup_.NodeCount));
}

void TNodeFilePass::CheckTitle(std::string_view Line) {
  std::optional<std::array<std::string, 2>>& other = Outcome_.Account.OtherTitle;
  const std::string& title = (*Setup_.Titles)[static_cast<std::size_t>(Cursor_.LineIndex)];
  if (other || SameTitle(Line, title)) return;
  const std::size_t end = title.find_last_not_of(" \t\r");
  other = std::array<std::string, 2>{std::string(ShownTitle(Line)),
                                     title.substr(0, end == std::string::npos ? 0 : end + 1)};
}

void TNodeFilePass::Finish() {
  if (Cursor_.InBlock()) CloseBlock(Cursor_.TimeStep, Cursor_.NodeIndex + 1);
}

void TNodeFilePass::CloseBlock(int32_t Step, int64_t Lines) {
  TNodeFileAccount& account = Outcome_.Account;
  ++account.BlocksRead;
  account.FullestBlock = std::max(account.FullestBlock, Lines);
  account.LastBlockIncomplete = Lines < Setup_.NodeCount;
  if (!account.LastBlockIncomplete) {
    ++account.CompleteBlocks;
    account.LastCompleteStep = Step;
  }
  // Only a block whose last node's line was read holds a value for every node.
  if (Lines > 0 && Lines == Setup_.NodeCount) {
    if (HoldBlocks_)
      HeldBlock_ = THeldBlock{Step, BlockTime_};
    else
      HandOn(Step, BlockTime_);
  }
}

void TNodeFilePass::HandOn(int32_t Step, std::optional<double> Time) {
  TNodeFileBlock block;
  block.Step = Step;
  block.Time = Time;
  block.Solved = FindSolvedSteps(Outcome_.SolvedSteps, Step);
  block.Pressure = Pressure_;
  block.Concentration = Concentration_;
  Sink_.TakeBlock(block);
}

// The table stands above the first block; its rows are looked up by step.
void TNodeFilePass::CloseSolvedStepsTable() {
  TableOpen_ = false;
  TableClosed_ = true;
  std::vector<TSolvedSteps>& rows = Outcome_.SolvedSteps;
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TSolvedSteps& A, const TSolvedSteps& B) { return A.Step < B.Step; });
  // Before the first block is compared: a table of other times is another run's.
  if (Setup_.StepTimes != nullptr) CheckTabledStepTimes(rows, *Setup_.StepTimes, Checks_.Separator);
}

void TNodeFilePass::HandleDataLine(std::string_view Line) {
  const int64_t node = ++Cursor_.NodeIndex;
  if (node >= Setup_.NodeCount)
    FailTooManyDataLines(Cursor_.LineIndex, Cursor_.TimeStep, Setup_.NodeCount);
  const auto at = static_cast<std::size_t>(node);
  // A failure here is placed by the reader, outside the loop over the lines.
  ReadDataLine(Line, Cursor_.Offsets, FieldsNeededAt(Setup_.FieldsNeeded, node), Checks_,
               Pressure_[at], Concentration_[at]);
}

void TNodeFilePass::SkipCheckedDataLines(int64_t Count) {
  Cursor_.LineIndex += Count;
  if (Count == 0 || !Cursor_.InBlock()) return;
  Cursor_.NodeIndex += Count;
}

std::size_t TNodeFilePass::DataLineLength() const {
  return std::max(Cursor_.Offsets.Pressure, Cursor_.Offsets.Concentration) + NodeFieldWidth;
}

}  // namespace zelvane
