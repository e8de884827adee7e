// Where a data line of the node file failed, said beside the failure's own message: the
// line, the time step, the node and the field. The node file's name is put in front of it
// once the pass has ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check_errors.h"
#include "node_file/header/column_heading.h"

namespace zelvane {

// Which field of a data line does not read as a number: "the pressure field (characters 32
// to 46)" or the concentration/temperature field's; none when both read.
std::optional<std::string> FailingFieldOf(std::string_view Line, TFieldOffsets Offsets,
                                          char DecimalSeparator);

// Rethrows Failure, met reading Line (at LineIndex, counted from 0, as node index Node of
// time step TimeStep), with the place of the field that failed as its detail.
[[noreturn]] void FailAtDataLine(const ECheckFailure& Failure, int64_t LineIndex,
                                 int32_t TimeStep, int64_t Node, std::string_view Line,
                                 TFieldOffsets Offsets, char DecimalSeparator);

// The data line at LineIndex is one more than the model's NodeCount nodes in TimeStep.
[[noreturn]] void FailTooManyDataLines(int64_t LineIndex, int32_t TimeStep, int32_t NodeCount);

}  // namespace zelvane
