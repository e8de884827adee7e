/*
 * Drops a line's carriage returns in place and only then judges header or data, since the drop can
 * join dashes into "---".
 */
#include "node_file/node_file_lines.h"

namespace zelvane {

std::string_view WithoutCarriageReturns(char* begin, char* end, bool& isHeader) {
  char* const textEnd = std::remove(begin, end, CarriageReturn);
  std::fill(textEnd, end, CarriageReturn);
  const std::string_view text(begin, static_cast<std::size_t>(textEnd - begin));
  isHeader = IsHeaderText(text);
  return text;
}

}  // namespace zelvane
