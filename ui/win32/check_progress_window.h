// The progress window of a long check: how much of the node file is read, and Cancel. Its
// button, Esc, Enter on the button and closing the window all cancel the check; the window
// itself goes only when its owner has waited the check out.
#pragma once

#include <windows.h>

namespace zelvane {
class TBackgroundCheck;
}

namespace zelvane::win32 {

class TCheckProgressWindow {
 public:
  // Shown at once over Owner, the Cancel button with the focus.
  TCheckProgressWindow(HWND Owner, HFONT Font, TBackgroundCheck& Check);
  ~TCheckProgressWindow();
  TCheckProgressWindow(const TCheckProgressWindow&) = delete;
  TCheckProgressWindow& operator=(const TCheckProgressWindow&) = delete;

  // The dialog keys within the window; true when Message was taken.
  bool TakesDialogMessage(MSG& Message);
  // The share of the node file read so far.
  void ShowShareRead();

 private:
  template <typename TForm>
  friend LRESULT CALLBACK FormWindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L);
  LRESULT Handle(UINT Message, WPARAM W, LPARAM L);
  void CreateControls();

  HWND Window_ = nullptr;
  HWND Bar_ = nullptr;
  HFONT Font_;
  TBackgroundCheck& Check_;
};

}  // namespace zelvane::win32
