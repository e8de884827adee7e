// The main window's controls as its design places them, one table for the tests of every
// window: each window's test finds each control by its name and compares its place and text.
#pragma once

#include <string>
#include <vector>

#include "window_design.h"

namespace zelvane::testing {

// How a control's width follows from the design.
enum class EDesignedWidth {
  // The design's width.
  Exact,
  // Its text's width in the window's font (labels); the design's width is 0.
  OfItsText,
  // The design's width, or more where the window's face needs more (the note).
  AtLeast,
};

struct TDesignedControl {
  std::string Name;
  std::string Text;
  design::TPlace Place;
  EDesignedWidth Width;
};

// The buttons, Label1 to Label9, then the twenty fields row by row; the check box and the
// notes line, whose places follow from the note's width, are not among them.
std::vector<TDesignedControl> DesignedControls();

}  // namespace zelvane::testing
