// A node file's last line when it has no line end, as a crash or an interrupted copy leaves
// the file. The model ends every line it writes, so such a line may be cut anywhere: it is
// read apart from the rest of the file, where a failure to read it means the file was cut,
// not that the model wrote a bad number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "node_file/platform/read_only_file.h"

namespace zelvane {

struct TUnendedLastLine {
  uint64_t Start = 0;  // where the line starts in the file
  // The line's text without carriage returns, with room behind it for the field check.
  std::string Buffer;
  std::size_t Length = 0;
  std::string_view Text() const { return std::string_view(Buffer).substr(0, Length); }
};

// The last line of File when the file ends neither in a line feed nor in Ctrl-Z, nor holds
// Ctrl-Z on that line; null otherwise, for a file without any line feed, and for a last line
// longer than LongestLine: those are left to the pass as any other line.
std::optional<TUnendedLastLine> FindUnendedLastLine(TReadOnlyFile& File,
                                                    std::size_t LongestLine = std::size_t{64} << 10);

}  // namespace zelvane
