/*
 * Reads a version string in three steps: the whole version block into memory, its first language
 * and code page, then the string stored under that pair.
 */
#include "version_text.h"

#include <windows.h>

#include <cwchar>
#include <stdexcept>
#include <vector>

#include "wide_text.h"

namespace zelvane::win32 {

std::wstring ExecutablePath() {
  std::vector<wchar_t> path(32768, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::wstring(path.data(), length);
}

std::wstring FileVersionText(const std::wstring& Executable) {
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(Executable.c_str(), &handle);
  if (size == 0) return {};
  std::vector<unsigned char> info(size);
  if (!::GetFileVersionInfoW(Executable.c_str(), 0, size, info.data()))
    throw std::runtime_error("Cannot retrieve Version Information for " + Utf8(Executable));
  void* translations = nullptr;
  UINT length = 0;
  // The length is in bytes here; one pair takes two WORDs, four bytes.
  if (!::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &translations, &length) ||
      length < 2 * sizeof(WORD))
    return {};
  const WORD* pair = static_cast<const WORD*>(translations);
  wchar_t key[64];
  // Both numbers become four hexadecimal digits: 0x0409 and 0x04B0 give
  // "\StringFileInfo\040904b0\FileVersion".
  std::swprintf(key, 64, L"\\StringFileInfo\\%4.4x%4.4x\\%ls", pair[0], pair[1], L"FileVersion");
  void* value = nullptr;
  if (!::VerQueryValueW(info.data(), key, &value, &length) || length == 0) return {};
  // For a string value the length counts characters; the text is copied because value points into
  // info.
  std::wstring text(static_cast<const wchar_t*>(value), length);
  // The length counts the terminating NUL, and a value may end in NULs of its own.
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

}  // namespace zelvane::win32
