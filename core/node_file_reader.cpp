#include "node_file_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "boundary_comparison.h"
#include "check_errors.h"
#include "column_heading.h"
#include "fortran_real.h"
#include "node_file_lines.h"
#include "read_only_file.h"
#include "solved_steps_table.h"
#include "time_step_number.h"

namespace zelvane {
namespace {

constexpr std::size_t FieldWidth = 15;
// Characters 32 to 46 and 47 to 61, or 47 to 61 and 62 to 76.
constexpr TFieldOffsets TwoDimensionalOffsets{31, 46};
constexpr TFieldOffsets ThreeDimensionalOffsets{46, 61};
constexpr int32_t LayoutLineIndex = 3;
// Characters 13 to 21 of a time step header hold its number.
constexpr std::size_t TimeStepNumberOffset = 12;
constexpr std::size_t TimeStepNumberWidth = 9;

bool Contains(std::string_view line, std::string_view what) {
  return line.find(what) != std::string_view::npos;
}

// The field of FieldWidth characters starting at Offset, cut at the end of the line.
std::string_view Field(std::string_view line, std::size_t Offset) {
  if (Offset >= line.size()) return {};
  return line.substr(Offset, FieldWidth);
}

// What one pass knows between lines.
class TNodeFilePass {
 public:
  TNodeFilePass(TRunState& State, char DecimalSeparator)
      : State_(State), Separator_(DecimalSeparator), FirstBlockStep_(State.StepZeroSolved ? 0 : 1) {
    // Data lines before the first time step header belong to no block.
    TimeStep_ = FirstBlockStep_ - 1;
  }

  // Handles one line; false once the end line has been read.
  bool HandleLine(std::string_view line, bool isHeader) {
    ++LineIndex_;
    if (line.empty()) return true;
    if (isHeader) return HandleHeader(line);
    if (TimeStep_ >= FirstBlockStep_) HandleDataLine(line);
    return true;
  }

 private:
  bool HandleHeader(std::string_view line) {
    if (LineIndex_ == LayoutLineIndex && Contains(line, "2-D") && !HeadingSeen_)
      Offsets_ = TwoDimensionalOffsets;
    // A column heading says where the fields stand when the model printed other columns
    // (a node number first, say) until the next heading.
    if (const std::optional<TFieldOffsets> offsets = FieldOffsetsOfHeading(line)) {
      Offsets_ = *offsets;
      HeadingSeen_ = true;
      return true;
    }
    if (Contains(line, "TIME STEP")) {
      const std::string_view piece =
          line.size() > TimeStepNumberOffset ? line.substr(TimeStepNumberOffset, TimeStepNumberWidth)
                                             : std::string_view{};
      const std::optional<int32_t> number = ParseTimeStepNumber(piece);
      if (!number) throw ECheckFailure(InvalidIntegerMessage(piece));
      TimeStep_ = *number;
      State_.Results.LastPrintedStep = TimeStep_;
      if (TableOpen_) CloseSolvedStepsTable();
      if (TimeStep_ >= FirstBlockStep_) {
        CompareTimeStep(State_);
        State_.BlockStep = TimeStep_;
        NodeIndex_ = -1;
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
    if (!Contains(line, "RUN TERMINATED")) return true;
    // The model's box when it stopped on an error; a run that ends normally writes none.
    if (Contains(line, "RUN TERMINATED DUE TO ERROR")) State_.Results.ModelRunFailed = true;
    return false;
  }

  // The table stands above the first block; its rows are looked up by step.
  void CloseSolvedStepsTable() {
    TableOpen_ = false;
    TableClosed_ = true;
    std::stable_sort(State_.SolvedSteps.begin(), State_.SolvedSteps.end(),
                     [](const TSolvedSteps& a, const TSolvedSteps& b) { return a.Step < b.Step; });
  }

  void HandleDataLine(std::string_view line) {
    ++NodeIndex_;
    if (NodeIndex_ == State_.NodeCount - 1) State_.AllNodesRead = true;
    if (NodeIndex_ >= State_.NodeCount) throw ECheckFailure(std::string(messages::TooManyDataLines));
    const auto node = static_cast<std::size_t>(NodeIndex_);
    const uint8_t needed =
        State_.FieldsNeeded.empty() ? NeedsBoth : State_.FieldsNeeded[node];
    // Pressure first, so that of two bad fields the same one is reported.
    const std::string_view pressure = Field(line, Offsets_.Pressure);
    if (needed & TRunState::NeedsPressure)
      State_.NodeValues.Pressure[node] = FortranStrToFloat(pressure, Separator_);
    else
      CheckField(pressure);
    const std::string_view concentration = Field(line, Offsets_.Concentration);
    if (needed & TRunState::NeedsConcentration)
      State_.NodeValues.Concentration[node] = FortranStrToFloat(concentration, Separator_);
    else
      CheckField(concentration);
  }

  // A field whose value nobody reads must still be a number: most are by their shape alone,
  // and the rest go the whole way, failures and all.
  void CheckField(std::string_view field) const {
    if (!IsPlainValidField(field, Separator_)) (void)FortranStrToFloat(field, Separator_);
  }

  static constexpr uint8_t NeedsBoth = TRunState::NeedsPressure | TRunState::NeedsConcentration;

  TRunState& State_;
  const char Separator_;
  int32_t LineIndex_ = -1;
  int32_t TimeStep_ = 0;
  int32_t NodeIndex_ = -1;
  // Where the pressure and concentration fields start: the 3-D layout until a layout line
  // says "2-D", or as the last column heading says.
  TFieldOffsets Offsets_ = ThreeDimensionalOffsets;
  bool HeadingSeen_ = false;
  // Blocks labelled step 0 are read only where they hold a solution (steady runs).
  const int32_t FirstBlockStep_;
  bool TableOpen_ = false;
  bool TableClosed_ = false;
};

}  // namespace

void ReadNodeFile(const std::string& NodeFileName, TRunState& State,
                  const TNodeFileOptions& Options) {
  TReadOnlyFile file(NodeFileName);
  TNodeFilePass pass(State, Options.DecimalSeparator);
  TNodeFileLines(file, Options.Progress).Run([&pass](std::string_view line, bool isHeader) {
    return pass.HandleLine(line, isHeader);
  });
}

}  // namespace zelvane
