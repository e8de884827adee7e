/*
 * Feeds heading lines of the node file to FieldOffsetsOfHeading and CoordinateOffsetsOfHeading and
 * compares the character offsets they return. Each test walks a table of named lines, where a
 * heading that must be refused carries nullopt instead of offsets. The first table is about the
 * pressure and the concentration or temperature field, the second about the coordinates. The check
 * at the end shows that a line refused for its coordinates may still give its other fields.
 */
#include <gtest/gtest.h>

#include <optional>

#include "node_file/header/column_heading.h"

namespace zelvane {
namespace {

struct THeadingCase {
  const char* Name;
  const char* Line;
  // Pressure first, then concentration or temperature, counted from 0 at the line's first
  // character; nullopt where the heading must be refused.
  std::optional<std::pair<std::size_t, std::size_t>> Offsets;
};

TEST(ColumnHeading, TakesOnlyExactlyAlignedHeadingsOfKnownLabels) {
  using P = std::pair<std::size_t, std::size_t>;
  // Labels stand flush right in fields of 15 characters, the first starting at offset 1, on the
  // second "#", or at 9 behind "##   Node". So in the plain 2-D line pressure starts at 1 + 2 * 15
  // = 31 and concentration at 46; a Node column moves them to 39 and 54.
  const THeadingCase cases[] = {
      {"plain 2-D", "##             X              Y       Pressure  Concentration     Saturation",
       P{31, 46}},
      {"plain 3-D",
       "##             X              Y              Z       Pressure    Temperature     Saturation",
       P{46, 61}},
      {"node column first",
       "##   Node              X              Y       Pressure  Concentration     Saturation",
       P{39, 54}},
      {"node column, pressure and temperature only", "##   Node       Pressure    Temperature",
       P{9, 24}},
      {"concentration before pressure", "## Concentration       Pressure", P{16, 1}},
      {"a label one column off",
       "##             X             Y       Pressure  Concentration", std::nullopt},
      {"node one column off", "##    Node              X       Pressure  Concentration", std::nullopt},
      {"no pressure", "##             X              Y  Concentration     Saturation", std::nullopt},
      {"no concentration or temperature", "##             X              Y       Pressure",
       std::nullopt},
      {"both concentration and temperature",
       "##       Pressure  Concentration    Temperature", std::nullopt},
      {"pressure twice", "##       Pressure       Pressure  Concentration", std::nullopt},
      {"node not first", "##             X           Node       Pressure  Concentration", std::nullopt},
      {"an unknown label", "##             X          Depth       Pressure  Concentration", std::nullopt},
      {"lower case", "##             x              y       pressure  concentration", std::nullopt},
      {"a tab instead of blanks", "##\t           X              Y       Pressure  Concentration",
       std::nullopt},
      {"one #", "#              X              Y       Pressure  Concentration", std::nullopt},
      {"a time step header", "## TIME STEP        1", std::nullopt},
      {"only ##", "##", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto offsets = FieldOffsetsOfHeading(c.Line);
    // Once this holds, c.Offsets may be read below whenever offsets is set. A mismatch ends the
    // whole test, so later cases do not run.
    ASSERT_EQ(offsets.has_value(), c.Offsets.has_value()) << c.Name;
    if (offsets) {
      EXPECT_EQ(offsets->Pressure, c.Offsets->first) << c.Name;
      EXPECT_EQ(offsets->Concentration, c.Offsets->second) << c.Name;
    }
  }
}

TEST(ColumnHeading, CoordinatesAreXWithYOrElseZ) {
  struct TCoordinateCase {
    const char* Name;
    const char* Line;
    std::optional<TCoordinateOffsets> Offsets;
  };
  // Up is Y where there is one and Z only without it: behind a Node column X starts at 9 and Z at
  // 9 + 15 = 24.
  const TCoordinateCase cases[] = {
      {"plain 2-D", "##             X              Y       Pressure  Concentration     Saturation",
       TCoordinateOffsets{1, 16, 'Y'}},
      {"3-D takes Y before Z",
       "##             X              Y              Z       Pressure    Temperature",
       TCoordinateOffsets{1, 16, 'Y'}},
      {"a cross-section in X and Z",
       "##   Node              X              Z       Pressure  Concentration",
       TCoordinateOffsets{9, 24, 'Z'}},
      {"no X", "##             Y              Z       Pressure  Concentration", std::nullopt},
      {"X alone", "##             X       Pressure  Concentration", std::nullopt},
      {"X twice", "##             X              X              Y       Pressure  Concentration",
       std::nullopt},
      {"no heading at all", "## TIME STEP        1", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto offsets = CoordinateOffsetsOfHeading(c.Line);
    ASSERT_EQ(offsets.has_value(), c.Offsets.has_value()) << c.Name;
    if (offsets) {
      EXPECT_EQ(offsets->Across, c.Offsets->Across) << c.Name;
      EXPECT_EQ(offsets->Up, c.Offsets->Up) << c.Name;
      EXPECT_EQ(offsets->UpLabel, c.Offsets->UpLabel) << c.Name;
    }
  }
  // A coordinate named twice still leaves the fields the check reads where they are.
  EXPECT_TRUE(FieldOffsetsOfHeading(
      "##             X              X              Y       Pressure  Concentration"));
}

}  // namespace
}  // namespace zelvane
