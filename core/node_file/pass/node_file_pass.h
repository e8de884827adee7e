// What the lines of a node file do to a run, in file order.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <vector>

#include "check_errors.h"
#include "node_file/pass/data_line.h"
#include "node_file/node_file_block.h"
#include "node_file/pass/node_file_cursor.h"

namespace zelvane {

// Follows the lines as they pass: the values of the block being read, handed on to Sink once
// the block is complete, the table of solved steps, the last printed step and the model's
// error box.
class TNodeFilePass {
 public:
  // Setup and Sink outlive the pass.
  TNodeFilePass(const TNodeFileSetup& Setup, TBlockSink& Sink, char DecimalSeparator);

  // The next line of the file, its fields read here; false once the end line has been read.
  // The line lies in a buffer with PlainFieldReadBytes bytes of room behind its data.
  bool HandleLine(std::string_view Line, bool IsHeader);

  // Count data lines after the last line handled whose fields no list needs and were found
  // plainly numbers elsewhere, with the field offsets in force: they only move the cursor.
  // They must not run past the model's node count (the line that does is handled).
  void SkipCheckedDataLines(int64_t Count);
  // How many characters of a data line are read: up to the end of its last field.
  std::size_t DataLineLength() const;

  // A last line without a line end, read after every other line. The model ends every line it
  // writes, so a line that fails to read was cut: it then changes nothing, and the result is
  // false. One data line too many still fails.
  bool HandleUnendedLastLine(std::string_view Line, bool IsHeader);

  // Rethrows Failure, met handling Line (the last line handed to HandleLine), with the place
  // of the data line's field that failed, where it was one.
  [[noreturn]] void FailAtCurrentLine(const ECheckFailure& Failure, std::string_view Line) const;

  // The file has ended (or its end line was read): accounts for the last block.
  void Finish();
  // Whether the model's end line has been read: nothing after it belongs to the run.
  bool Ended() const { return Ended_; }

  const TNodeFileCursor& Cursor() const { return Cursor_; }
  const TNodeFileSetup& Setup() const { return Setup_; }
  // What the pass has found of the file so far; whole once Finish has run.
  TNodeFileOutcome& Outcome() { return Outcome_; }

 private:
  bool HandleHeader(std::string_view Line);
  void HandleDataLine(std::string_view Line);
  void CloseSolvedStepsTable();
  void CheckStatedNodeCount(std::string_view Line) const;
  void CheckTitle(std::string_view Line);
  // A block read ends with Lines data lines: its share of the account, and the block handed
  // on when it is complete.
  void CloseBlock(int32_t Step, int64_t Lines);
  void HandOn(int32_t Step, std::optional<double> Time);

  const TNodeFileSetup& Setup_;
  TBlockSink& Sink_;
  TDataLineChecks Checks_;
  TNodeFileCursor Cursor_;
  TNodeFileOutcome Outcome_;
  // The values of the block being read, by node index.
  std::vector<double> Pressure_;
  std::vector<double> Concentration_;
  // The time its header prints.
  std::optional<double> BlockTime_;
  // While a last line without a line end is tried, a complete block is kept back until the
  // line has read: a failure of the block's comparison is not one of the line's.
  struct THeldBlock {
    int32_t Step;
    std::optional<double> Time;
  };
  bool HoldBlocks_ = false;
  std::optional<THeldBlock> HeldBlock_;
  bool TableOpen_ = false;
  bool TableClosed_ = false;
  bool Ended_ = false;
};

}  // namespace zelvane
