// The windows' design holds together: each label names the fields it stands beside or above,
// the fields are named after the engine's result rows, no two controls cover each other, the
// sizes hold what they must, and the note and the bottom row give way to a wider face.
#include "window_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zelvane::design {
namespace {

bool Overlap(const TPlace& A, const TPlace& B) {
  return A.Left < B.Right() && B.Left < A.Right() && A.Top < B.Bottom() && B.Top < A.Bottom();
}

// Every control of the main window whose place is fixed: the note at its design width.
std::vector<TControl> FixedMainControls() {
  std::vector<TControl> controls = {SelectFilesButton, AboutButton, Note};
  for (std::size_t row = 0; row < FieldRows.size(); ++row)
    for (std::size_t column = 0; column < FieldColumns.size(); ++column)
      controls.push_back({"field", "", FieldPlace(row, column)});
  return controls;
}

TEST(WindowDesign, EachRowLabelStandsOnItsRowOfFieldsAndCarriesThatResultRowsLabel) {
  for (std::size_t row = 0; row < FieldRows.size(); ++row) {
    std::vector<std::string_view> beside;
    for (const TControl& label : Labels)
      if (label.Place.Left < FieldColumns[0].Left && label.Place.Top >= FieldRows[row].Top &&
          label.Place.Bottom() <= FieldRows[row].Top + FieldHeight)
        beside.push_back(label.Caption);
    EXPECT_EQ(beside, std::vector<std::string_view>{ResultRows[row].Label}) << row;
  }
}

TEST(WindowDesign, EachColumnHeadingStandsAboveItsFieldsAndCarriesThatColumnsHeading) {
  // The relative difference's column is named by the row labels; the others by headings.
  for (std::size_t column = 1; column < FieldColumns.size(); ++column) {
    std::vector<std::string_view> above;
    for (const TControl& label : Labels)
      if (label.Place.Bottom() <= FieldRows[0].Top &&
          label.Place.Left >= FieldColumns[column].Left &&
          label.Place.Left < FieldColumns[column].Left + FieldColumns[column].Width)
        above.push_back(label.Caption);
    EXPECT_EQ(above, std::vector<std::string_view>{ResultColumns[column]}) << column;
  }
}

TEST(WindowDesign, FieldsAreNamedAfterTheirResultRowAndColumn) {
  struct TCase {
    std::size_t Row, Column;
    const char* Name;
  };
  for (const TCase& c : {TCase{0, 0, "edMaxPres"}, TCase{1, 1, "edMinPresIndex"},
                         TCase{2, 2, "edMaxConcSpecified"}, TCase{2, 3, "edMaxConcCalculated"},
                         TCase{3, 4, "edMinConcDigits"}})
    EXPECT_EQ(FieldName(c.Row, c.Column), c.Name);
}

TEST(WindowDesign, NoTwoControlsOfTheMainWindowCoverEachOther) {
  const std::vector<TControl> controls = FixedMainControls();
  for (std::size_t a = 0; a < controls.size(); ++a)
    for (std::size_t b = a + 1; b < controls.size(); ++b)
      EXPECT_FALSE(Overlap(controls[a].Place, controls[b].Place))
          << controls[a].Name << " " << a << " and " << controls[b].Name << " " << b;
}

TEST(WindowDesign, TheExtentIsWhatTheControlsCoverAndTheWindowHoldsIt) {
  int right = 0;
  int bottom = 0;
  for (const TControl& control : FixedMainControls()) {
    right = std::max(right, control.Place.Right());
    bottom = std::max(bottom, control.Place.Bottom());
  }
  EXPECT_EQ(right, MainExtent.Width);
  EXPECT_EQ(bottom, MainExtent.Height);
  EXPECT_LT(MainExtent.Width, MainOuterSize.Width);
  EXPECT_LT(MainExtent.Height, MainOuterSize.Height);
}

TEST(WindowDesign, TheBottomRowLiesOnTheNotesTwoLinesBetweenTheNoteAndAbout) {
  EXPECT_EQ(BottomRowLeft(Note.Place.Width), BottomRow.Left) << "at the design's width";
  EXPECT_GE(BottomRow.Left, Note.Place.Right() + BottomRow.Gap);
  EXPECT_LT(BottomRow.Right, AboutButton.Place.Left);
  EXPECT_GE(BottomRow.FirstLineTop, Note.Place.Top);
  EXPECT_LE(BottomRow.FirstLineTop + BottomRow.LineHeight, BottomRow.SecondLineTop);
  EXPECT_LE(BottomRow.SecondLineTop + BottomRow.LineHeight, Note.Place.Bottom());
  // A note wider than the design's pushes the row right, keeping the gap.
  EXPECT_EQ(BottomRowLeft(Note.Place.Width + 40), Note.Place.Right() + 40 + BottomRow.Gap);
}

TEST(WindowDesign, TheNoteKeepsItsDesignWidthUnlessItsFaceNeedsMoreForTwoLines) {
  struct TCase {
    const char* Name;
    // The narrowest width at which the text takes two lines.
    int Narrowest;
    int Width;
  };
  const int design = Note.Place.Width;
  for (const TCase& c : {TCase{"two lines within the design", design - 50, design},
                         TCase{"exactly the design", design, design},
                         TCase{"a face one pixel wider", design + 1, design + 1},
                         TCase{"a much wider face", design + 183, design + 183}}) {
    const int width =
        NoteWidth(2 * design + 400, [&c](int Width) { return Width >= c.Narrowest; });
    EXPECT_EQ(width, c.Width) << c.Name;
  }
}

TEST(WindowDesign, TheAboutWindowsControlsLieApartInsideIt) {
  const TControl controls[] = {AboutPicture, AboutVersionLabel, AboutVersion, AboutModelLabel,
                               AboutCloseButton};
  for (std::size_t a = 0; a < std::size(controls); ++a) {
    EXPECT_LE(controls[a].Place.Right(), AboutClientSize.Width) << controls[a].Name;
    EXPECT_LE(controls[a].Place.Bottom(), AboutClientSize.Height) << controls[a].Name;
    for (std::size_t b = a + 1; b < std::size(controls); ++b)
      EXPECT_FALSE(Overlap(controls[a].Place, controls[b].Place))
          << controls[a].Name << " and " << controls[b].Name;
  }
  // The link, as wide as its address, stays left of the Close button on its line.
  EXPECT_LT(AboutLink.Place.Left, AboutCloseButton.Place.Left);
}

}  // namespace
}  // namespace zelvane::design
