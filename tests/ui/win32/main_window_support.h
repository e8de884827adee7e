// What the window tests share about the started application: where Zelvane.exe and the
// example lie, the main window's fields, the files chosen through its dialogs, and its boxes.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "window_driver.h"

namespace zelvane::testing {

// The one built beside the tests, or an installed one named by ZELVANE_WINDOW_PROGRAM.
std::wstring ZelvaneExe();
// A file of the bundled example run.
std::wstring ExampleFile(const wchar_t* Name);

bool UnderWine();

// The twenty result fields, row by row, each row in the order of its columns.
using TFieldTexts = std::array<std::array<std::wstring, 5>, 4>;
TFieldTexts FieldTexts(const TRunningZelvane& App);
bool AllFieldsHold(const TRunningZelvane& App, const wchar_t* Text);
// Every field at "0", as at start.
bool FieldsAllZero(const TRunningZelvane& App);

// Presses "Select Files" and chooses the two files in its dialogs; false when a dialog did not
// come up.
bool PressSelectFilesAndChoose(const TRunningZelvane& App, const std::wstring& InputFile,
                               const std::wstring& NodeFile);
// Checks the example through the dialogs; true once its result has filled the fields.
bool CheckTheExample(const TRunningZelvane& App);

// A box of the application: a dialog with its title, and the texts it shows.
struct TBox {
  HWND Window = nullptr;
  std::wstring Texts;
};
TBox WaitForBox(const TRunningZelvane& App);
void CloseBox(const TBox& Box);

}  // namespace zelvane::testing
