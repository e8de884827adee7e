// The main window's controls as its design places them, one table for the tests of every
// window: each window's test finds each control by its name and compares its place and text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "window_design.h"

namespace zelvane::testing {

// How a control's size follows from the design.
enum class EDesignedSize {
  // The design's width and height.
  Exact,
  // The design's height, and its text's width in the window's font (labels): the design's
  // width is 0.
  WidthOfItsText,
  // The design's height, and its width or more where the window's face needs more (the note).
  AtLeastTheWidth,
  // Its text's width and height (the link): the design gives neither.
  OfItsText,
};

struct TDesignedControl {
  std::string Name;
  // None where the design leaves the text to the running program (a version, an address).
  std::optional<std::string> Text;
  design::TPlace Place;
  EDesignedSize Size;
};

// The main window's buttons, Label1 to Label9, then the twenty fields row by row; the check
// box and the notes line, whose places follow from the note's width, are not among them.
std::vector<TDesignedControl> DesignedControls();
// The About window's picture, labels, link and Close button.
std::vector<TDesignedControl> DesignedAboutControls();

}  // namespace zelvane::testing
