// The design of the main window and the About window, in one place for every window that
// draws them and for the windows' tests: outer and client sizes, each control's name, caption
// and place, the file dialogs' titles and filters. Places are pixels of the client area at 96
// dots per inch. A window adds only what its toolkit measures: the size of a text in the
// window's font, the frame around the client area.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "result_texts.h"

namespace zelvane::design {

struct TSize {
  int Width;
  int Height;
};

// A Width of 0: as wide as the control's text in the window's font; a Height of 0 as well: as
// high as its text.
struct TPlace {
  int Left;
  int Top;
  int Width;
  int Height;

  constexpr int Right() const { return Left + Width; }
  constexpr int Bottom() const { return Top + Height; }
};

// Name is what the windows and their tests know the control by.
struct TControl {
  std::string_view Name;
  std::string_view Caption;
  TPlace Place;
};

struct TFileFilter {
  // As the dialog lists it, the pattern in brackets.
  std::string_view Description;
  std::string_view Pattern;
};

// Each dialog keeps its last file and filter while the application runs.
struct TFileDialog {
  std::string_view Title;
  std::array<TFileFilter, 2> Filters;
};

// ---------------------------------------------------------------- the main window

inline constexpr std::string_view MainTitle = "Zelvane";
// Including the frame, as far as the system tells it.
inline constexpr TSize MainOuterSize{907, 212};

// The result fields: four rows, the first four of the engine's result rows, each of five
// columns. The field of row R and column C is named "ed" R C: edMaxPres, edMaxPresIndex.
struct TFieldRow {
  std::string_view Name;
  int Top;
};
inline constexpr std::array<TFieldRow, 4> FieldRows{{
    {ResultRows[0].Name, 27},
    {ResultRows[1].Name, 57},
    {ResultRows[2].Name, 86},
    {ResultRows[3].Name, 116},
}};
// Relative difference, node number, specified value, calculated value, matching digits.
struct TFieldColumn {
  std::string_view Suffix;
  int Left;
  int Width;
};
inline constexpr std::array<TFieldColumn, 5> FieldColumns{{
    {"", 318, 149},
    {"Index", 470, 91},
    {"Specified", 566, 107},
    {"Calculated", 678, 107},
    {"Digits", 790, 99},
}};
inline constexpr int FieldHeight = 25;
// What every field holds until a check fills it.
inline constexpr std::string_view FieldStartText = "0";

std::string FieldName(std::size_t Row, std::size_t Column);
constexpr TPlace FieldPlace(std::size_t Row, std::size_t Column) {
  return {FieldColumns[Column].Left, FieldRows[Row].Top, FieldColumns[Column].Width, FieldHeight};
}

// Label1 to Label8 by their numbers: each row's label left of its fields, each column's
// heading above its fields, as wide as their text. Label9 is the note.
inline constexpr std::array<TControl, 8> Labels{{
    {"Label1", ResultRows[0].Label, {2, 31, 0, 17}},
    {"Label2", ResultColumns[1], {472, 8, 0, 17}},
    {"Label3", ResultRows[2].Label, {2, 90, 0, 17}},
    {"Label4", ResultRows[1].Label, {2, 61, 0, 17}},
    {"Label5", ResultColumns[2], {568, 8, 0, 17}},
    {"Label6", ResultRows[3].Label, {2, 120, 0, 17}},
    {"Label7", ResultColumns[3], {680, 8, 0, 17}},
    {"Label8", ResultColumns[4], {792, 8, 0, 17}},
}};
// Wraps at word boundaries onto two lines within its width.
inline constexpr TControl Note{
    "Label9",
    "Ideal selection of the GNUP and GNUU parameters in Dataset 5 causes the simulated and "
    "specified values to match in six to eight digits.",
    {0, 144, 417, 34}};

inline constexpr TControl SelectFilesButton{"Button1", "Select Files", {790, 152, 99, 25}};
inline constexpr TControl AboutButton{"btnAbout", "About", {704, 152, 75, 25}};

// The free part of the bottom row, between the note and the About button: the check box on
// the note's first line, the notes line on its second, both from Left, or further right where
// the note's letters run wider than the design's. The check box is as wide as its box and
// text; the notes line reaches Right.
struct TBottomRow {
  int Left;
  int Right;
  // Kept free after the note.
  int Gap;
  int FirstLineTop;
  int SecondLineTop;
  int LineHeight;
};
inline constexpr TBottomRow BottomRow{424, 698, 7, 144, 161, 17};
inline constexpr std::string_view InputValuesOnlyName = "cbInputValuesOnly";
inline constexpr std::string_view InputValuesOnlyCaption = "Ignore time-dependent boundary files";
inline constexpr std::string_view NotesLineName = "lblNotes";

// Where the bottom row's controls begin beside a note laid out NoteWidth wide.
int BottomRowLeft(int NoteWidth);
// The note's width: its design width, or where the window's face runs wider than the design's,
// the smallest width at which FitsOnTwoLines still holds. TextWidth, the text's width on one
// line, always fits.
int NoteWidth(int TextWidth, const std::function<bool(int Width)>& FitsOnTwoLines);

// What the controls cover at their design sizes, from the client area's top left: where the
// client area is smaller, the window scrolls.
inline constexpr TSize MainExtent{889, 178};

inline constexpr TFileDialog InputFileDialog{
    "Open Halvo Input File",
    {{{"Halvo Input files (*.inp)", "*.inp"}, {"All Files (*.*)", "*.*"}}}};
inline constexpr TFileDialog NodeFileDialog{
    "Open Halvo Node File",
    {{{"Halvo node files (*.nod)", "*.nod"}, {"All Files (*.*)", "*.*"}}}};

// ---------------------------------------------------------------- the About window

inline constexpr std::string_view AboutTitle = "About";
// Without the frame: the window is of a fixed size.
inline constexpr TSize AboutClientSize{349, 160};

// The picture at its own size in the top left corner of its place.
inline constexpr TControl AboutPicture{"Image1", "", {8, 8, 249, 89}};
// The labels and the link are as wide as their text.
inline constexpr TControl AboutVersionLabel{"Label1", "Zelvane Version: ", {8, 104, 0, 17}};
// Holds the executable's file version.
inline constexpr TControl AboutVersion{"lblVersion", "", {168, 104, 0, 17}};
inline constexpr TControl AboutModelLabel{"Label2", "for HALVO 2.2", {248, 104, 0, 17}};
// Holds the contact address, its shadow one pixel right and down.
inline constexpr TControl AboutLink{"ASLink1", "", {8, 128, 0, 0}};
inline constexpr TControl AboutCloseButton{"BitBtn1", "&Close", {264, 128, 75, 25}};

}  // namespace zelvane::design
