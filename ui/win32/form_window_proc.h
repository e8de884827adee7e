// The window procedure of a window that is a C++ object (a form): CreateWindowExW's last
// argument is the form, kept in the window's user data from WM_NCCREATE on, and every message
// from then on goes to the form's Handle. And the window class of such forms.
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

// Registers ClassName for TForm's windows: the button-face background, the arrow cursor and
// Icon. A class registered before stays as it is.
template <typename TForm>
void RegisterFormClass(HINSTANCE Instance, const wchar_t* ClassName, HICON Icon = nullptr) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = FormWindowProc<TForm>;
  windowClass.hInstance = Instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = ClassName;
  windowClass.hIcon = Icon;
  ::RegisterClassExW(&windowClass);
}

}  // namespace zelvane::win32
