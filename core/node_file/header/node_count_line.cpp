#include "node_file/header/node_count_line.h"

namespace zelvane {

std::optional<int64_t> StatedNodeCount(std::string_view Line) {
  const std::size_t word = Line.find(" Nodes");
  if (word == std::string_view::npos) return std::nullopt;
  std::size_t end = word;
  while (end > 0 && Line[end - 1] == ' ') --end;
  std::size_t begin = end;
  while (begin > 0 && Line[begin - 1] >= '0' && Line[begin - 1] <= '9') --begin;
  // More digits than any mesh has are no count the model wrote.
  if (begin == end || end - begin > 18) return std::nullopt;
  int64_t count = 0;
  for (std::size_t i = begin; i < end; ++i) count = count * 10 + (Line[i] - '0');
  return count;
}

}  // namespace zelvane
