/*
 * Makes child controls and measures text in a given font, so that callers can fit a control to its
 * caption.
 */
#include "controls.h"

namespace zelvane::win32 {

HWND NewControl(HWND Parent, const wchar_t* Class, const wchar_t* Text, DWORD Style, int Id,
                const TPlace& Place, HFONT Font, DWORD ExStyle) {
  // For a child window the menu argument carries the control's identifier.
  HWND control = ::CreateWindowExW(ExStyle, Class, Text, WS_CHILD | WS_VISIBLE | Style, Place.Left,
                                   Place.Top, Place.Width, Place.Height, Parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)),
                                   ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  return control;
}

SIZE TextSize(HWND Control, HFONT Font, const std::wstring& Text) {
  HDC dc = ::GetDC(Control);
  // The device context comes with a default font, so Font must be selected before measuring.
  HGDIOBJ old = ::SelectObject(dc, Font);
  SIZE size = {};
  ::GetTextExtentPoint32W(dc, Text.c_str(), static_cast<int>(Text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(Control, dc);
  return size;
}

}  // namespace zelvane::win32
