// The column heading line that the model writes before each time step's data lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zelvane {

// Where the two fields the check reads start in a data line (counted from 0).
struct TFieldOffsets {
  std::size_t Pressure;
  std::size_t Concentration;
};

// The offsets that a heading line gives, or none when the line is no such heading. A heading
// is "##" followed by labels only (X, Y, Z, Pressure, Concentration or Temperature,
// Saturation; Node only first), each label ending in the last column of its 15-character
// field: Node in column 9 and the k-th label after it in column 9 + 15k, or without Node the
// k-th label in column 1 + 15k. It must name Pressure and one of Concentration and
// Temperature.
std::optional<TFieldOffsets> FieldOffsetsOfHeading(std::string_view Line);

// Where a heading's coordinate fields start: X, and Y where the heading names one, else Z.
struct TCoordinateOffsets {
  std::size_t Across;
  std::size_t Up;
  char UpLabel;  // 'Y' or 'Z'
  // Z beside X and Y: the mesh is 3-D.
  std::optional<std::size_t> Z{};
};

// The coordinate fields of a heading line as FieldOffsetsOfHeading takes it; none when it is
// no such heading or names no X, or neither Y nor Z.
std::optional<TCoordinateOffsets> CoordinateOffsetsOfHeading(std::string_view Line);

}  // namespace zelvane
