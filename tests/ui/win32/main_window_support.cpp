/*
 * Drives the started application through its windows and reads back what it shows, for the tests
 * to compare. A check goes from the Select Files button through the input dialog to the node
 * dialog, and each step waits for the window of the one before. The helpers keep no state of their
 * own: all they know is asked of the running application each time.
 */
#include "main_window_support.h"

#include "control_ids.h"
#include "wide_text.h"
#include "window_design.h"

namespace zelvane::testing {
namespace {

std::wstring ProgramFolder() {
  // Room for the longest path Windows allows; the call returns the length without the closing NUL,
  // and the string is cut to it.
  std::wstring path(32768, L'\0');
  path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace

std::wstring ZelvaneExe() {
  std::wstring named(32768, L'\0');
  // An unset variable gives length 0, so the name becomes empty and the program beside the tests
  // is taken.
  named.resize(::GetEnvironmentVariableW(L"ZELVANE_WINDOW_PROGRAM", named.data(),
                                         static_cast<DWORD>(named.size())));
  return !named.empty() ? named : ProgramFolder() + L"Zelvane.exe";
}

std::wstring ExampleFile(const wchar_t* Name) {
  return win32::Wide(ZELVANE_EXAMPLES_DIR) + L"\\coastal-2d\\" + Name;
}

bool UnderWine() {
  // Wine's ntdll exports this function and that of Windows does not.
  return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TFieldTexts FieldTexts(const TRunningZelvane& App) {
  TFieldTexts texts;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column)
      texts[row][column] = TextOf(App.Control(win32::FieldId(row, column)));
  return texts;
}

bool AllFieldsHold(const TRunningZelvane& App, const wchar_t* Text) {
  for (const auto& row : FieldTexts(App))
    for (const std::wstring& text : row)
      if (text != Text) return false;
  return true;
}

bool FieldsAllZero(const TRunningZelvane& App) { return AllFieldsHold(App, L"0"); }

bool PressSelectFilesAndChoose(const TRunningZelvane& App, const std::wstring& InputFile,
                               const std::wstring& NodeFile) {
  Press(App.Control(win32::idButton1));
  HWND input = App.WaitForDialog(win32::Wide(design::InputFileDialog.Title));
  if (input == nullptr) return false;
  TRunningZelvane::ChooseInOpenDialog(input, InputFile);
  HWND node = App.WaitForDialog(win32::Wide(design::NodeFileDialog.Title));
  if (node == nullptr) return false;
  TRunningZelvane::ChooseInOpenDialog(node, NodeFile);
  return true;
}

bool CheckTheExample(const TRunningZelvane& App) {
  // Any one field other than "0" counts as the result, so the fields must stand at "0" beforehand;
  // over an earlier result the wait would end at once.
  return PressSelectFilesAndChoose(App, ExampleFile(L"coastal.inp"), ExampleFile(L"coastal.nod")) &&
         WaitUntil([&] { return !FieldsAllZero(App); });
}

TBox WaitForBox(const TRunningZelvane& App) {
  // When no box comes up, Window stays null and Texts empty, which the caller has to check.
  TBox box;
  box.Window = App.WaitForDialog(L"Zelvane");
  if (box.Window == nullptr) return box;
  // Task dialogs draw their text themselves in some versions; their content then is the
  // dialog's own accessible text as well.
  for (const std::wstring& text : ChildTexts(box.Window, L"Static")) box.Texts += text + L"\n";
  return box;
}

void CloseBox(const TBox& Box) {
  ::PostMessageW(Box.Window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

}  // namespace zelvane::testing
