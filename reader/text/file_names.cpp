/*
 * Converts between names held as std::string and the system's own paths, and opens, joins and
 * compares files through that conversion. On Windows names are turned into wide text and back to
 * UTF-8; elsewhere their bytes pass unchanged. The functions after the platform split rest on
 * SystemPathOf and FileNameOf alone and so serve both.
 */
#include "text/file_names.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zelvane::reader {

#ifdef _WIN32

namespace {

std::wstring WideIn(UINT CodePage, DWORD Flags, std::string_view Text) {
  if (Text.empty()) return {};
  // The first call, without a buffer, only asks for the length; the second fills the string. A
  // failure returns empty text, which WideFileName takes as the sign to try another code page.
  const int length = ::MultiByteToWideChar(CodePage, Flags, Text.data(),
                                           static_cast<int>(Text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CodePage, Flags, Text.data(), static_cast<int>(Text.size()), wide.data(),
                        length);
  return wide;
}

}  // namespace

std::wstring WideFileName(std::string_view FileName) {
  std::wstring wide = WideIn(CP_UTF8, MB_ERR_INVALID_CHARS, FileName);
  // Bytes that are not valid UTF-8 make the strict first attempt fail, and the name is then read
  // in the system's ANSI code page. A lone byte E9 at a name's end takes this way.
  if (wide.empty() && !FileName.empty()) wide = WideIn(CP_ACP, 0, FileName);
  return wide;
}

std::string Utf8Of(std::wstring_view Text) {
  if (Text.empty()) return {};
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()),
                                           nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), text.data(),
                        length, nullptr, nullptr);
  return text;
}

std::filesystem::path SystemPathOf(std::string_view FileName) {
  return std::filesystem::path(WideFileName(FileName));
}

std::string FileNameOf(const std::filesystem::path& Path) { return Utf8Of(Path.native()); }

std::FILE* OpenForReading(const std::string& FileName) {
  return ::_wfopen(WideFileName(FileName).c_str(), L"rb");
}

#else

std::filesystem::path SystemPathOf(std::string_view FileName) {
  return std::filesystem::path(FileName);
}

std::string FileNameOf(const std::filesystem::path& Path) { return Path.native(); }

std::FILE* OpenForReading(const std::string& FileName) {
  return std::fopen(FileName.c_str(), "rb");
}

#endif

std::string NameFrom(const std::string& Folder, const std::string& Name) {
  const std::filesystem::path name = SystemPathOf(Name);
  // An absolute name, or one without a folder to start from, is returned exactly as given.
  if (Folder.empty() || name.is_absolute()) return Name;
  return FileNameOf(SystemPathOf(Folder) / name);
}

// A bare file name has no parent and gives an empty folder, which NameFrom answers by leaving
// names alone.
std::string FolderOfName(const std::string& Path) {
  return FileNameOf(SystemPathOf(Path).parent_path());
}

bool SameFile(const std::string& A, const std::string& B) {
  std::error_code error;
  // With an error code passed in, a failed lookup, as when neither file exists, gives false
  // instead of an exception. Two spellings of one file's path count as the same.
  return std::filesystem::equivalent(SystemPathOf(A), SystemPathOf(B), error);
}

}  // namespace zelvane::reader
