/*
 * Words the place of a failed data line. FailAtDataLine runs only once a line has failed and reads
 * it again through FailingFieldOf to learn which field it was, so it must be given the offsets and
 * separator of the first reading. Line and node indices come in counted from 0 and are written
 * counted from 1.
 */
#include "node_file/pass/data_line_failure.h"

#include <string>

#include "node_file/pass/node_file_cursor.h"
#include "numbers/fortran_real.h"

namespace zelvane {
namespace {

std::string LineText(int64_t LineIndex) { return "line " + std::to_string(LineIndex + 1); }

std::string FieldText(const char* Name, std::size_t Offset) {
  // With Offset 31 and a width of 15 this gives 32 to 46: only the start needs the added 1.
  return std::string("the ") + Name + " field (characters " + std::to_string(Offset + 1) +
         " to " + std::to_string(Offset + NodeFieldWidth) + ")";
}

}  // namespace

std::optional<std::string> FailingFieldOf(std::string_view Line, TFieldOffsets Offsets,
                                          char DecimalSeparator) {
  const auto fails = [&](std::size_t Offset) {
    try {
      (void)FortranStrToFloat(NodeField(Line, Offset), DecimalSeparator);
      return false;
    } catch (const ECheckFailure&) {
      return true;
    }
  };
  // The pressure field is read first, so of two bad fields it is the one reported.
  if (fails(Offsets.Pressure)) return FieldText("pressure", Offsets.Pressure);
  if (fails(Offsets.Concentration))
    return FieldText("concentration/temperature", Offsets.Concentration);
  return std::nullopt;
}

void FailAtDataLine(const ECheckFailure& Failure, int64_t LineIndex, int32_t TimeStep,
                    int64_t Node, std::string_view Line, TFieldOffsets Offsets,
                    char DecimalSeparator) {
  const std::optional<std::string> field = FailingFieldOf(Line, Offsets, DecimalSeparator);
  // Both fields read as numbers, so the failure lies elsewhere and goes on unchanged.
  if (!field) throw Failure;
  throw ECheckFailure(Failure.Message(), LineText(LineIndex) + " (time step " +
                                             std::to_string(TimeStep) + ", node " +
                                             std::to_string(Node + 1) + "): " + *field);
}

void FailTooManyDataLines(int64_t LineIndex, int32_t TimeStep, int32_t NodeCount) {
  // HandleUnendedLastLine knows this failure by its message, so both places must use the same
  // constant.
  throw ECheckFailure(std::string(messages::TooManyDataLines),
                      LineText(LineIndex) + ": time step " + std::to_string(TimeStep) +
                          " has more data lines than the input file's " +
                          std::to_string(NodeCount) + " nodes (NN)");
}

}  // namespace zelvane
