/*
 * Turns a "##" heading line into the offsets of its pressure and concentration or temperature
 * fields, giving none unless every label is known and ends exactly where 15-character columns put
 * it.
 */
#include "column_heading.h"

namespace zelvane {
namespace {

constexpr std::size_t FieldWidth = 15;
constexpr std::size_t NodeLabelEnd = 9;  // column of Node's last character
constexpr std::size_t PlainFirstEnd = 1;  // the column "before" the first field without Node

}  // namespace

std::optional<TFieldOffsets> FieldOffsetsOfHeading(std::string_view line) {
  if (line.substr(0, 2) != "##") return std::nullopt;

  std::optional<std::size_t> pressureEnd, concentrationEnd;
  std::size_t lastEnd = 0;  // column where the previous label ended; 0 before the first
  std::size_t pos = 2;
  bool first = true;
  while (true) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos == line.size()) break;
    std::size_t end = pos;
    while (end < line.size() && line[end] != ' ') ++end;
    const std::string_view label = line.substr(pos, end - pos);
    const std::size_t endColumn = end;  // 1-based column of the label's last character

    std::size_t expectedEnd;
    if (first && label == "Node") {
      expectedEnd = NodeLabelEnd;
    } else {
      // Node anywhere but first is rejected here too.
      if (label != "X" && label != "Y" && label != "Z" && label != "Pressure" &&
          label != "Concentration" && label != "Temperature" && label != "Saturation")
        return std::nullopt;
      // After Node the next label must end at column 9 + 15 = 24; without Node the first must end
      // at 1 + 15 = 16.
      expectedEnd = (first ? PlainFirstEnd : lastEnd) + FieldWidth;
    }
    if (endColumn != expectedEnd) return std::nullopt;

    if (label == "Pressure") {
      if (pressureEnd) return std::nullopt;
      pressureEnd = endColumn;
    } else if (label == "Concentration" || label == "Temperature") {
      // Both labels share one slot, so a heading with Concentration and Temperature is rejected.
      if (concentrationEnd) return std::nullopt;
      concentrationEnd = endColumn;
    }
    lastEnd = endColumn;
    first = false;
    pos = end;
  }
  if (!pressureEnd || !concentrationEnd) return std::nullopt;
  // A 1-based end column is also the 0-based index just past the field, so 24 - 15 = 9 is the
  // field's first character.
  return TFieldOffsets{*pressureEnd - FieldWidth, *concentrationEnd - FieldWidth};
}

}  // namespace zelvane
