// Where the node file pass stands between lines: what decides how a data line is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "node_file/header/column_heading.h"

namespace zelvane {

inline constexpr std::size_t NodeFieldWidth = 15;
// Characters 32 to 46 and 47 to 61, or 47 to 61 and 62 to 76.
inline constexpr TFieldOffsets TwoDimensionalOffsets{31, 46};
inline constexpr TFieldOffsets ThreeDimensionalOffsets{46, 61};

inline bool operator==(const TFieldOffsets& A, const TFieldOffsets& B) {
  return A.Pressure == B.Pressure && A.Concentration == B.Concentration;
}

// The field of NodeFieldWidth characters starting at Offset, cut at the end of the line.
inline std::string_view NodeField(std::string_view Line, std::size_t Offset) {
  if (Offset >= Line.size()) return {};
  return Line.substr(Offset, NodeFieldWidth);
}

// What a header line was to the pass.
enum class THeaderLine {
  ColumnHeading,  // moved the fields
  TimeStep,       // started a time step
  Other,          // anything else, the table of time steps included
  EndOfRun,       // "RUN TERMINATED": nothing after it is read
};

// The position of the pass: line index, time step, node index and field offsets. Every way
// of reading a node file moves it with the same Header call, so they agree line for line.
struct TNodeFileCursor {
  explicit TNodeFileCursor(bool StepZeroSolved)
      : TimeStep(StepZeroSolved ? -1 : 0), FirstBlockStep(StepZeroSolved ? 0 : 1) {}

  // Moves past a header line standing at LineIndex. Fails with ECheckFailure on a time step
  // header whose number is no integer.
  THeaderLine Header(std::string_view Line);
  // Data lines belong to the time step block they stand in, and those before the first
  // block to none.
  bool InBlock() const { return TimeStep >= FirstBlockStep; }

  int64_t LineIndex = -1;
  // Data lines before the first time step header belong to no block.
  int32_t TimeStep;
  int64_t NodeIndex = -1;
  // The 3-D layout until a layout line says "2-D", or as the last column heading says.
  TFieldOffsets Offsets = ThreeDimensionalOffsets;
  bool HeadingSeen = false;
  // Blocks labelled step 0 are read only where they hold a solution (steady runs).
  int32_t FirstBlockStep;
};

}  // namespace zelvane
