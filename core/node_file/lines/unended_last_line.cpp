#include "node_file/lines/unended_last_line.h"

#include <algorithm>

#include "node_file/lines/node_file_lines.h"

namespace zelvane {

std::optional<TUnendedLastLine> FindUnendedLastLine(TReadOnlyFile& File,
                                                    std::size_t LongestLine) {
  const uint64_t size = File.SizeAtOpen();
  if (size == 0) return std::nullopt;
  // One byte more than the longest line, so that its line feed is seen.
  const uint64_t from = size > LongestLine ? size - LongestLine - 1 : 0;
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  tail.resize(File.ReadAt(from, tail.data(), tail.size()));
  if (tail.empty() || tail.back() == LineFeed || tail.back() == EndOfFileMark) return std::nullopt;
  // A file without any line feed is one line that the model never wrote, not a cut file.
  const std::size_t lineFeed = tail.rfind(LineFeed);
  if (lineFeed == std::string::npos) return std::nullopt;
  const std::size_t begin = lineFeed + 1;
  if (tail.find(EndOfFileMark, begin) != std::string::npos) return std::nullopt;

  TUnendedLastLine line;
  line.Start = from + begin;
  line.Buffer.assign(tail, begin);
  line.Buffer.erase(std::remove(line.Buffer.begin(), line.Buffer.end(), CarriageReturn),
                    line.Buffer.end());
  line.Length = line.Buffer.size();
  line.Buffer.append(PlainFieldReadBytes, '\0');
  return line;
}

}  // namespace zelvane
