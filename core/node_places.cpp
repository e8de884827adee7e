#include "node_places.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "check_errors.h"
#include "column_heading.h"
#include "fortran_real.h"
#include "read_only_file.h"

namespace zelvane {
namespace {

constexpr std::size_t FieldWidth = 15;
constexpr std::size_t LongestLine = std::size_t{1} << 20;

std::optional<double> FieldAt(std::string_view line, std::size_t offset, char separator) {
  if (offset >= line.size()) return std::nullopt;
  try {
    return FortranStrToFloat(line.substr(offset, FieldWidth), separator);
  } catch (const ECheckFailure&) {
    return std::nullopt;
  }
}

// The file's lines in order, without their line ends, read a piece at a time.
class TLineSource {
 public:
  explicit TLineSource(const std::string& FileName) : File_(FileName) {}

  // False at the end of the file, and at a line too long to be one the model writes.
  bool Next(std::string_view& line) {
    for (;;) {
      const std::size_t end = Text_.find('\n', Start_);
      if (end == std::string::npos && Text_.size() - Start_ > LongestLine) return false;
      if (end != std::string::npos || AtEnd_) {
        if (Start_ >= Text_.size() && end == std::string::npos) return false;
        const std::size_t stop = end == std::string::npos ? Text_.size() : end;
        line = std::string_view(Text_).substr(Start_, stop - Start_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Start_ = stop + 1;
        return true;
      }
      Text_.erase(0, Start_);
      Start_ = 0;
      char piece[1 << 16];
      const std::size_t got = File_.Read(piece, sizeof piece);
      if (got == 0) AtEnd_ = true;
      Text_.append(piece, got);
    }
  }

 private:
  TReadOnlyFile File_;
  std::string Text_;
  std::size_t Start_ = 0;
  bool AtEnd_ = false;
};

}  // namespace

std::optional<TNodePlaces> ReadNodePlaces(const std::string& NodeFile,
                                          std::span<const int32_t> Nodes, char DecimalSeparator) {
  try {
    // The asked positions by node index, so that one walk through the block meets them all.
    std::vector<std::pair<int32_t, std::size_t>> wanted;
    for (std::size_t i = 0; i < Nodes.size(); ++i)
      if (Nodes[i] >= 0) wanted.emplace_back(Nodes[i], i);
    std::sort(wanted.begin(), wanted.end());

    TLineSource source(NodeFile);
    std::string_view line;
    std::optional<TCoordinateOffsets> offsets;
    while (!offsets && source.Next(line)) {
      // The model writes the heading above every block's data: a file whose first data line
      // comes without one has none, and is not read on to its end.
      if (!line.empty() && line.substr(0, 2) != "##") return std::nullopt;
      offsets = CoordinateOffsetsOfHeading(line);
    }
    if (!offsets) return std::nullopt;

    TNodePlaces places;
    places.UpLabel = offsets->UpLabel;
    places.Places.resize(Nodes.size());
    auto next = wanted.begin();
    for (int32_t node = 0; next != wanted.end() && source.Next(line); ++node) {
      if (line.substr(0, 2) == "##") break;  // the block has ended
      if (line.empty()) {
        --node;
        continue;
      }
      for (; next != wanted.end() && next->first == node; ++next) {
        const std::optional<double> across = FieldAt(line, offsets->Across, DecimalSeparator);
        const std::optional<double> up = FieldAt(line, offsets->Up, DecimalSeparator);
        if (across && up) places.Places[next->second] = TNodePlace{*across, *up};
      }
    }
    return places;
  } catch (const ECheckFailure&) {
    return std::nullopt;
  }
}

}  // namespace zelvane
