/*
 * Creates the font for the windows; the negative height asks for 15 pixels of character height
 * without internal leading.
 */
#include "window_font.h"

namespace zelvane::win32 {

HFONT NewWindowFont(bool Underline) {
  return ::CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, Underline ? TRUE : FALSE, FALSE,
                       ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_ROMAN, L"Times New Roman");
}

}  // namespace zelvane::win32
