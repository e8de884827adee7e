// The version information that an executable carries: a translation list and string tables
// keyed by language and code page.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::qt {

// Where the build places the version information in executables that have no version
// resource of the system's own: a Qt resource in the text form described at FromText.
inline constexpr const char* VersionInfoResource = ":/zelvane/version-info.txt";

class TVersionInfo {
 public:
  // The running executable's version information (none at all is not an error). Fails with
  // "Cannot retrieve Version Information for <executable path>" when it is there but cannot
  // be read.
  TVersionInfo();

  // Version information in text form, one value a line: its path, "=", the value. The
  // translation list is pairs of four hexadecimal digits, language then code page:
  //   \VarFileInfo\Translation=0409 04E4
  //   \StringFileInfo\040904E4\FileVersion=2.2.0.0
  // FileName is the executable named in the failure for a text that cannot be read.
  static TVersionInfo FromText(std::string_view Text, const std::string& FileName);

  // "FileVersion" from the string table of the first translation; empty when there is no
  // translation list or no such string.
  std::string FileVersion() const;

 private:
  struct TNothingRead {};
  explicit TVersionInfo(TNothingRead) {}

  struct TTranslation {
    uint16_t Language;
    uint16_t CodePage;
  };
  std::optional<TTranslation> FirstTranslation() const;
  std::optional<std::string> StringValue(const std::string& Path) const;

  // Values by path with ASCII letters in upper case: paths are not case-sensitive.
  std::map<std::string, std::string> Strings_;
  std::vector<TTranslation> Translations_;
#ifdef _WIN32
  // The executable's version resource, as the system's version functions read it.
  std::vector<char> Resource_;
#endif
};

}  // namespace zelvane::qt
