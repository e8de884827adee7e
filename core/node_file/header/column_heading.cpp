#include "node_file/header/column_heading.h"

namespace zelvane {
namespace {

constexpr std::size_t FieldWidth = 15;
constexpr std::size_t NodeLabelEnd = 9;  // column of Node's last character
constexpr std::size_t PlainFirstEnd = 1;  // the column "before" the first field without Node

// The column in which each label of a heading ends (1-based), 0 for a label it lacks.
struct TLabelEnds {
  std::size_t X = 0, Y = 0, Z = 0, Pressure = 0, Concentration = 0;
  bool CoordinateTwice = false;  // which of two fields would be the place is not known
};

std::optional<TLabelEnds> LabelEndsOfHeading(std::string_view Line) {
  if (Line.substr(0, 2) != "##") return std::nullopt;

  TLabelEnds ends;
  std::size_t lastEnd = 0;  // column where the previous label ended; 0 before the first
  std::size_t pos = 2;
  bool first = true;
  while (true) {
    while (pos < Line.size() && Line[pos] == ' ') ++pos;
    if (pos == Line.size()) break;
    std::size_t end = pos;
    while (end < Line.size() && Line[end] != ' ') ++end;
    const std::string_view label = Line.substr(pos, end - pos);
    const std::size_t endColumn = end;  // 1-based column of the label's last character

    std::size_t expectedEnd;
    if (first && label == "Node") {
      expectedEnd = NodeLabelEnd;
    } else {
      if (label != "X" && label != "Y" && label != "Z" && label != "Pressure" &&
          label != "Concentration" && label != "Temperature" && label != "Saturation")
        return std::nullopt;
      expectedEnd = (first ? PlainFirstEnd : lastEnd) + FieldWidth;
    }
    if (endColumn != expectedEnd) return std::nullopt;

    std::size_t* field = nullptr;
    if (label == "Pressure") field = &ends.Pressure;
    if (label == "Concentration" || label == "Temperature") field = &ends.Concentration;
    if (field != nullptr) {
      if (*field != 0) return std::nullopt;
      *field = endColumn;
    }
    std::size_t* coordinate = nullptr;
    if (label == "X") coordinate = &ends.X;
    if (label == "Y") coordinate = &ends.Y;
    if (label == "Z") coordinate = &ends.Z;
    if (coordinate != nullptr) {
      if (*coordinate != 0) ends.CoordinateTwice = true;
      *coordinate = endColumn;
    }
    lastEnd = endColumn;
    first = false;
    pos = end;
  }
  if (ends.Pressure == 0 || ends.Concentration == 0) return std::nullopt;
  return ends;
}

}  // namespace

std::optional<TFieldOffsets> FieldOffsetsOfHeading(std::string_view Line) {
  const std::optional<TLabelEnds> ends = LabelEndsOfHeading(Line);
  if (!ends) return std::nullopt;
  return TFieldOffsets{ends->Pressure - FieldWidth, ends->Concentration - FieldWidth};
}

std::optional<TCoordinateOffsets> CoordinateOffsetsOfHeading(std::string_view Line) {
  const std::optional<TLabelEnds> ends = LabelEndsOfHeading(Line);
  if (!ends || ends->CoordinateTwice || ends->X == 0 || (ends->Y == 0 && ends->Z == 0))
    return std::nullopt;
  const bool y = ends->Y != 0;
  TCoordinateOffsets offsets{ends->X - FieldWidth, (y ? ends->Y : ends->Z) - FieldWidth,
                             y ? 'Y' : 'Z'};
  if (y && ends->Z != 0) offsets.Z = ends->Z - FieldWidth;
  return offsets;
}

}  // namespace zelvane
