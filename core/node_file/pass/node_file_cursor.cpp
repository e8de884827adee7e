#include "node_file/pass/node_file_cursor.h"

#include <optional>
#include <string>

#include "check_errors.h"
#include "node_file/header/time_step_number.h"

namespace zelvane {
namespace {

constexpr int64_t LayoutLineIndex = 3;
// Characters 13 to 21 of a time step header hold its number.
constexpr std::size_t TimeStepNumberOffset = 12;
constexpr std::size_t TimeStepNumberWidth = 9;

bool Contains(std::string_view Line, std::string_view What) {
  return Line.find(What) != std::string_view::npos;
}

}  // namespace

THeaderLine TNodeFileCursor::Header(std::string_view Line) {
  if (LineIndex == LayoutLineIndex && Contains(Line, "2-D") && !HeadingSeen)
    Offsets = TwoDimensionalOffsets;
  // A column heading says where the fields stand when the model printed other columns
  // (a node number first, say) until the next heading.
  if (const std::optional<TFieldOffsets> offsets = FieldOffsetsOfHeading(Line)) {
    Offsets = *offsets;
    HeadingSeen = true;
    return THeaderLine::ColumnHeading;
  }
  if (Contains(Line, "TIME STEP")) {
    const std::string_view piece = Line.size() > TimeStepNumberOffset
                                       ? Line.substr(TimeStepNumberOffset, TimeStepNumberWidth)
                                       : std::string_view{};
    const std::optional<int32_t> number = ParseTimeStepNumber(piece);
    if (!number) throw ECheckFailure(InvalidIntegerMessage(piece));
    TimeStep = *number;
    if (InBlock()) NodeIndex = -1;
    return THeaderLine::TimeStep;
  }
  return Contains(Line, "RUN TERMINATED") ? THeaderLine::EndOfRun : THeaderLine::Other;
}

}  // namespace zelvane
