// Controls of the forms as the Windows API makes them: a child window of a class, in a place,
// with the form's font; and how wide a text stands in a font.
#pragma once

#include <windows.h>

#include <string>

namespace zelvane::win32 {

struct TPlace {
  int Left, Top, Width, Height;
};

HWND NewControl(HWND Parent, const wchar_t* Class, const wchar_t* Text, DWORD Style, int Id,
                const TPlace& Place, HFONT Font, DWORD ExStyle = 0);

SIZE TextSize(HWND Control, HFONT Font, const std::wstring& Text);

}  // namespace zelvane::win32
