// The font of both windows: "Times New Roman", 15 pixels high whatever the screen's density.
#pragma once

#include <windows.h>

namespace zelvane::win32 {

// Underlined for the links. The caller deletes it.
HFONT NewWindowFont(bool Underline);

}  // namespace zelvane::win32
