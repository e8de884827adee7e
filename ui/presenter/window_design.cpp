/*
 * Computes the fields' names and the parts of the layout that depend on measured text.
 */
#include "window_design.h"

#include <algorithm>

namespace zelvane::design {

std::string FieldName(std::size_t Row, std::size_t Column) {
  return "ed" + std::string(FieldRows[Row].Name) + std::string(FieldColumns[Column].Suffix);
}

int BottomRowLeft(int NoteWidth) {
  // At the design width this is 0 + 417 + 7 = 424, just BottomRow.Left; at 450 it is 457.
  return std::max(BottomRow.Left, Note.Place.Left + NoteWidth + BottomRow.Gap);
}

int NoteWidth(int TextWidth, const std::function<bool(int Width)>& FitsOnTwoLines) {
  const int design = Note.Place.Width;
  if (FitsOnTwoLines(design)) return design;
  // Narrow never fits, wide always does.
  int narrow = design;
  int wide = std::max(design, TextWidth);
  // Halves the gap until the two are neighbours; wide is then the smallest fitting width, provided
  // a wider note never fits worse.
  while (wide - narrow > 1) {
    const int middle = narrow + (wide - narrow) / 2;
    (FitsOnTwoLines(middle) ? wide : narrow) = middle;
  }
  return wide;
}

}  // namespace zelvane::design
