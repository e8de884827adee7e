#include "check_progress_window.h"

#include <commctrl.h>

#include <cmath>

#include "background_check.h"
#include "control_ids.h"
#include "controls.h"
#include "form_window_proc.h"
#include "message_boxes.h"

namespace zelvane::win32 {
namespace {

constexpr int ProgressSteps = 1000;
// From the owner's top left corner.
constexpr POINT Offset = {40, 40};
constexpr SIZE OuterSize = {320, 130};

}  // namespace

TCheckProgressWindow::TCheckProgressWindow(HWND Owner, HFONT Font, TBackgroundCheck& Check)
    : Font_(Font), Check_(Check) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterFormClass<TCheckProgressWindow>(instance, ProgressWindowClass);
  RECT owner;
  ::GetWindowRect(Owner, &owner);
  Window_ = ::CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, ProgressWindowClass,
                              ApplicationTitle().c_str(), WS_POPUP | WS_CAPTION,
                              owner.left + Offset.x, owner.top + Offset.y, OuterSize.cx,
                              OuterSize.cy, Owner, nullptr, instance, this);
  // Without it the check runs on all the same, and Esc still cancels it.
  if (Window_ == nullptr) return;
  ::ShowWindow(Window_, SW_SHOW);
  ::SetFocus(::GetDlgItem(Window_, IDCANCEL));
}

TCheckProgressWindow::~TCheckProgressWindow() {
  if (Window_ != nullptr) ::DestroyWindow(Window_);
}

void TCheckProgressWindow::CreateControls() {
  NewControl(Window_, WC_STATICW, L"Reading the node file", SS_LEFT, idProgressText,
             {12, 10, 290, 17}, Font_);
  Bar_ = NewControl(Window_, PROGRESS_CLASSW, L"", 0, idProgressBar, {12, 32, 290, 18}, Font_);
  ::SendMessageW(Bar_, PBM_SETRANGE32, 0, ProgressSteps);
  // The window's one button, so Enter presses it as well.
  NewControl(Window_, WC_BUTTONW, L"Cancel", WS_TABSTOP | BS_DEFPUSHBUTTON, IDCANCEL,
             {227, 58, 75, 25}, Font_);
}

bool TCheckProgressWindow::TakesDialogMessage(MSG& Message) {
  return Window_ != nullptr && ::IsDialogMessageW(Window_, &Message) != FALSE;
}

void TCheckProgressWindow::ShowShareRead() {
  ::SendMessageW(Bar_, PBM_SETPOS,
                 static_cast<WPARAM>(std::lround(Check_.ShareRead() * ProgressSteps)), 0);
}

LRESULT TCheckProgressWindow::Handle(UINT Message, WPARAM W, LPARAM L) {
  switch (Message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_COMMAND:
      // The button, and Esc, which the dialog keys turn into IDCANCEL.
      if (LOWORD(W) == IDCANCEL) Check_.Cancel();
      return 0;
    case WM_CLOSE:
      // Alt+F4, or a close command from outside: the window stays until the check, cancelled
      // here, has ended.
      Check_.Cancel();
      return 0;
  }
  return ::DefWindowProcW(Window_, Message, W, L);
}

}  // namespace zelvane::win32
