// The node count that a node file's mesh line states ("... =        45 Nodes (...)" for a
// regular mesh, "...       12 Nodes (...)" for an irregular one).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvane {

// The whole number written just before the word "Nodes" on Line; none when the line has no
// such number.
std::optional<int64_t> StatedNodeCount(std::string_view Line);

}  // namespace zelvane
