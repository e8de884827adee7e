// Node file text for tests: the two example files, and lines built field by field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check_types.h"

namespace zelvane::testing {

// A 2-D node file of 3 nodes: time step 1 complete, time step 2 with two of its nodes.
extern const std::string ExampleNodeFile2D;
// A 3-D node file of 2 nodes: time step 5 complete, then the end line.
extern const std::string ExampleNodeFile3D;

// Text right-aligned in Width characters.
std::string Right(std::string_view Text, std::size_t Width);
// A data line of the 2-D layout: blanks up to the pressure field, then the two fields.
std::string Line2D(std::string_view Pressure, std::string_view Concentration);
// A time step header with the number text in characters 13 to 21.
std::string Step(std::string_view Number);
// The first four lines of a file, the fourth saying "2-D".
extern const std::string Head2D;

// The specified-pressure entries of Dataset 19 of the real run henry.inp (nodes 221 to 231).
std::vector<TSpecPresNode> HenryPressureEntries();

}  // namespace zelvane::testing
