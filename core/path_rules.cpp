/*
 * Splits paths purely as text, without touching the disk. NameStart finds the index that divides
 * folder from bare name, and the folder, bare-name and extension rules all build on it. The folder
 * and bare name are views into the caller's characters and must not outlive them. The lookup by
 * letter case works on a list of names that the caller supplies.
 */
#include "path_rules.h"

#include <algorithm>

namespace zelvane {
namespace {

bool IsSeparator(char C, TPathStyle Style) {
  return Style == TPathStyle::Windows ? (C == '\\' || C == ':') : C == '/';
}

// Index one past the last separator, or 0 when there is none.
std::size_t NameStart(std::string_view Path, TPathStyle Style) {
  // i stays one past the character tested, so the unsigned index ends at 0 without wrapping.
  for (std::size_t i = Path.size(); i > 0; --i)
    if (IsSeparator(Path[i - 1], Style)) return i;
  return 0;
}

bool EqualIgnoringCase(std::string_view A, std::string_view B) {
  const auto lower = [](char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; };
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                            [&](char X, char Y) { return lower(X) == lower(Y); });
}

}  // namespace

TPathStyle NativePathStyle() {
#ifdef _WIN32
  return TPathStyle::Windows;
#else
  return TPathStyle::Posix;
#endif
}

std::string_view FolderOf(std::string_view Path, TPathStyle Style) {
  std::string_view folder = Path.substr(0, NameStart(Path, Style));
  if (folder.empty()) return folder;
  const char last = folder.back();
  const bool dropLast =
      Style == TPathStyle::Windows
          // C:\runs\ loses its "\"; C:\ and a doubled "\" keep it; a trailing ":" stays.
          ? last == '\\' && folder.size() >= 2 && folder[folder.size() - 2] != ':' &&
                folder[folder.size() - 2] != '\\'
          // The root "/" and a doubled "/" keep it, as the drive root does above.
          : folder.size() >= 2 && folder[folder.size() - 2] != '/';
  return dropLast ? folder.substr(0, folder.size() - 1) : folder;
}

std::string_view BareNameOf(std::string_view Path, TPathStyle Style) {
  return Path.substr(NameStart(Path, Style));
}

std::string NodeFileNameFor(std::string_view InputPath, TPathStyle Style) {
  const std::size_t nameStart = NameStart(InputPath, Style);
  const std::size_t dot = InputPath.rfind('.');
  // A "." before the bare name belongs to a folder: in /runs.v2/model the dot is at 5 and the name
  // starts at 9, so ".nod" is appended.
  const std::size_t stem =
      dot != std::string_view::npos && dot >= nameStart ? dot : InputPath.size();
  std::string result(InputPath.substr(0, stem));
  result += ".nod";
  return result;
}

std::optional<std::string> NameInAnyCase(std::string_view Name,
                                         const std::vector<std::string>& FolderNames) {
  // The exact name is sought through the whole list first, so it wins even when other spellings
  // stand before it.
  if (std::find(FolderNames.begin(), FolderNames.end(), Name) != FolderNames.end())
    return std::string(Name);
  std::optional<std::string> found;
  for (const std::string& name : FolderNames) {
    if (!EqualIgnoringCase(name, Name)) continue;
    if (found) return std::nullopt;
    found = name;
  }
  return found;
}

}  // namespace zelvane
