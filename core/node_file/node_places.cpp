#include "node_file/node_places.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "check_errors.h"
#include "node_file/header/column_heading.h"
#include "node_file/lines/node_file_lines.h"
#include "node_file/pass/node_file_reader.h"
#include "node_file/platform/read_only_file.h"
#include "numbers/fortran_real.h"

namespace zelvane {
namespace {

constexpr std::size_t FieldWidth = 15;
constexpr std::size_t LongestLine = std::size_t{1} << 20;

std::optional<double> FieldAt(std::string_view Line, std::size_t Offset, char Separator) {
  if (Offset >= Line.size()) return std::nullopt;
  try {
    return FortranStrToFloat(Line.substr(Offset, FieldWidth), Separator);
  } catch (const ECheckFailure&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<TNodePlaces> ReadNodePlaces(const std::string& NodeFile,
                                          std::span<const int32_t> Nodes, char DecimalSeparator) {
  try {
    // The asked positions by node index, so that one walk through the block meets them all.
    std::vector<std::pair<int32_t, std::size_t>> wanted;
    for (std::size_t i = 0; i < Nodes.size(); ++i)
      if (Nodes[i] >= 0) wanted.emplace_back(Nodes[i], i);
    std::sort(wanted.begin(), wanted.end());

    TReadOnlyFile file(NodeFile);
    std::optional<TCoordinateOffsets> offsets;
    bool noHeading = false;
    TNodePlaces places;
    places.Places.resize(Nodes.size());
    auto next = wanted.begin();
    int32_t node = 0;
    // The lines as the node file pass splits them.
    TNodeFileLines(file, TNodeFileProgress{}).Run([&](std::string_view Line, bool) {
      if (Line.size() > LongestLine) return false;  // no line the model writes
      if (!offsets) {
        // The model writes the heading above every block's data: a file whose first data
        // line comes without one has none, and is not read on to its end.
        noHeading = !Line.empty() && Line.substr(0, 2) != "##";
        offsets = CoordinateOffsetsOfHeading(Line);
        return !noHeading;
      }
      if (Line.substr(0, 2) == "##") return false;  // the block has ended
      if (Line.empty()) return true;
      for (; next != wanted.end() && next->first == node; ++next) {
        const std::optional<double> across = FieldAt(Line, offsets->Across, DecimalSeparator);
        const std::optional<double> up = FieldAt(Line, offsets->Up, DecimalSeparator);
        const std::optional<double> z =
            offsets->Z ? FieldAt(Line, *offsets->Z, DecimalSeparator) : std::optional(0.0);
        if (across && up && z) places.Places[next->second] = TNodePlace{*across, *up, *z};
      }
      ++node;
      return next != wanted.end();
    });
    if (!offsets || noHeading) return std::nullopt;
    places.UpLabel = offsets->UpLabel;
    places.ThreeD = offsets->Z.has_value();
    return places;
  } catch (const ECheckFailure&) {
    return std::nullopt;
  }
}

}  // namespace zelvane
