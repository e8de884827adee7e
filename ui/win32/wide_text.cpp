/*
 * Converts between UTF-8 and UTF-16 with two system calls each way, the first to measure and the
 * second to fill a string of exactly that size.
 */
#include "wide_text.h"

#include <windows.h>

namespace zelvane::win32 {

std::wstring Wide(std::string_view Utf8) {
  // The system call rejects a length of zero, so empty text returns before it.
  if (Utf8.empty()) return {};
  // With an explicit source length no terminating NUL is counted: the two bytes of "é" give a
  // length of 1.
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), text.data(),
                        length);
  return text;
}

std::string Utf8(std::wstring_view Wide) {
  if (Wide.empty()) return {};
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()),
                                           nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()), text.data(),
                        length, nullptr, nullptr);
  return text;
}

}  // namespace zelvane::win32
