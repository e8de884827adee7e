// Where nodes lie, as the coordinate columns of a node file give them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelvane {

struct TNodePlace {
  double Across = 0.0;  // X
  double Up = 0.0;      // Y, or Z in a cross-section
  double Z = 0.0;       // of a 3-D mesh, beside X and Y
};

struct TNodePlaces {
  char UpLabel = 'Y';
  // The heading names X, Y and Z.
  bool ThreeD = false;
  // One for each node asked for, in the order asked; none where the block gives no number.
  std::vector<std::optional<TNodePlace>> Places;
};

// The places of the nodes with the given indices (from 0), from the first block under a column
// heading that names X and Y or X and Z; none when the file has no such heading, cannot be
// opened, or is broken before it. Reads the file only up to the end of that block.
std::optional<TNodePlaces> ReadNodePlaces(const std::string& NodeFile,
                                          std::span<const int32_t> Nodes, char DecimalSeparator);

}  // namespace zelvane
