/*
 * Reads the separator from the C locale, falling back to a point when it would not fit in one
 * char.
 */
#include "decimal_separator.h"

#include <clocale>
#include <cstring>

namespace zelvane {

char LocaleDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->decimal_point == nullptr) return '.';
  const char* point = conventions->decimal_point;
  return std::strlen(point) == 1 ? point[0] : '.';
}

}  // namespace zelvane
