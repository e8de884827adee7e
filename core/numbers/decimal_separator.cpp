/*
 * Reads the decimal separator from Windows or the C library and falls back to "." whenever the
 * reply is not exactly one byte.
 */
#include "numbers/decimal_separator.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <clocale>
#include <cstring>

namespace zelvane {

#ifdef _WIN32

char DecimalSeparatorOfLocale(const wchar_t* LocaleName) {
  wchar_t separator[8] = {};
  const int length = ::GetLocaleInfoEx(LocaleName, LOCALE_SDECIMAL, separator, 8);
  // One character, counted with its terminating NUL; only one that fits a byte unchanged.
  return length == 2 && separator[0] > 0 && separator[0] < 0x80 ? static_cast<char>(separator[0])
                                                                 : '.';
}

char LocaleDecimalSeparator() { return DecimalSeparatorOfLocale(LOCALE_NAME_USER_DEFAULT); }

#else

char LocaleDecimalSeparator() {
  // The structure belongs to the C library and a later setlocale may overwrite it, so a single
  // char is copied out and no pointer is kept.
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->decimal_point == nullptr) return '.';
  const char* point = conventions->decimal_point;
  return std::strlen(point) == 1 ? point[0] : '.';
}

#endif

}  // namespace zelvane
