// The main window's controls, and those of its progress window, by their identifiers, so that a
// program driving the window (the window tests) finds the same control the window means.
#pragma once

namespace zelvane::win32 {

// The window class, for finding the main window.
inline constexpr wchar_t MainWindowClass[] = L"TfrmCompareBoundaries";

enum TControlId : int {
  idButton1 = 100,
  idAbout = 101,
  idInputValuesOnly = 102,
  idNotes = 103,
  // The result fields: idFirstField + 5 * row + column, rows MaxPres, MinPres, MaxConc,
  // MinConc, columns relative difference, node, specified, calculated, matching digits.
  idFirstField = 200,
  // The labels Label1 to Label9: idFirstLabel + the label's number - 1.
  idFirstLabel = 300,
};

// The progress window of a long check, and its controls beside its Cancel button (IDCANCEL).
inline constexpr wchar_t ProgressWindowClass[] = L"TCheckProgress";
enum TProgressControlId : int {
  idProgressText = 500,
  idProgressBar = 501,
};

constexpr int FieldId(int Row, int Column) { return idFirstField + 5 * Row + Column; }
constexpr int LabelId(int Number) { return idFirstLabel + Number - 1; }

}  // namespace zelvane::win32
