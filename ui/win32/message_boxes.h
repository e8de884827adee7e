// The application's title and its modal boxes: the text, the icon, one "OK" button, and the
// details that a box shows on request.
#pragma once

#include <windows.h>

#include <string>

#include "box_texts.h"

namespace zelvane::win32 {

// The executable's name without its folder and without everything from its first "." on, every
// character after the first in lower case.
std::wstring ApplicationTitle();

// Returns when the user has closed the box. A box with details is a task dialog whose details
// open on request.
void ShowBox(HWND Owner, const TBoxText& Box);

}  // namespace zelvane::win32
