// The window procedure of a window that is a C++ object (a form): CreateWindowExW's last
// argument is the form, kept in the window's user data from WM_NCCREATE on, and every message
// from then on goes to the form's Handle.
#pragma once

#include <windows.h>

namespace zelvane::win32 {

template <typename TForm>
LRESULT CALLBACK FormWindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  if (Message == WM_NCCREATE) {
    auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(L)->lpCreateParams);
    form->Window_ = Window;
    ::SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm*>(::GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (form == nullptr) return ::DefWindowProcW(Window, Message, W, L);
  return form->Handle(Message, W, L);
}

}  // namespace zelvane::win32
