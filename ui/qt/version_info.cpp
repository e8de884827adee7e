/*
 * Reads an executable's version data and answers look-ups in it by path. On Windows the
 * constructor loads the version resource into Resource_; elsewhere it has FromText parse
 * path=value lines into Strings_ and Translations_. The look-ups use Resource_ when it is filled
 * and the parsed tables otherwise. FileVersion takes the first translation, builds a string path
 * from it and looks that up. Absent data gives empty results, while data that is there but cannot
 * be read or parsed throws.
 */
#include "version_info.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zelvane::qt {
namespace {

// Only a to z change, whatever the locale, so stored and requested paths compare alike.
std::string UpperAscii(std::string_view Text) {
  std::string upper(Text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

[[noreturn]] void CannotRetrieve(const std::string& FileName) {
  throw std::runtime_error("Cannot retrieve Version Information for " + FileName);
}

// Builds the value digit by digit: "0409" goes 0, 4, 64, 1033. With at most four digits it cannot
// overflow 16 bits.
std::optional<uint16_t> HexWord(std::string_view Digits) {
  if (Digits.empty() || Digits.size() > 4) return std::nullopt;
  uint16_t value = 0;
  for (const char c : Digits) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = static_cast<uint16_t>(value * 16 + digit);
  }
  return value;
}

// Runs of spaces give no empty words. The views point into Text, which must outlive them.
std::vector<std::string_view> Words(std::string_view Text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < Text.size()) {
    if (Text[start] == ' ') {
      ++start;
      continue;
    }
    std::size_t end = Text.find(' ', start);
    if (end == std::string_view::npos) end = Text.size();
    words.push_back(Text.substr(start, end - start));
    start = end;
  }
  return words;
}

constexpr std::string_view TranslationPath = "\\VarFileInfo\\Translation";

std::string ExecutablePath() {
#ifdef _WIN32
  char path[MAX_PATH + 1] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
#else
  return QCoreApplication::applicationFilePath().toLocal8Bit().toStdString();
#endif
}

}  // namespace

TVersionInfo::TVersionInfo() {
  const std::string executable = ExecutablePath();
#ifdef _WIN32
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(executable.c_str(), &handle);
  // Having no version data is not an error: the object stays empty and FileVersion returns an
  // empty string.
  if (size == 0) return;
  Resource_.resize(size);
  if (!::GetFileVersionInfoA(executable.c_str(), handle, size, Resource_.data()))
    CannotRetrieve(executable);
#else
  QFile resource(QString::fromLatin1(VersionInfoResource));
  if (!resource.exists()) return;
  if (!resource.open(QIODevice::ReadOnly)) CannotRetrieve(executable);
  const QByteArray text = resource.readAll();
  *this = FromText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                   executable);
#endif
}

TVersionInfo TVersionInfo::FromText(std::string_view Text, const std::string& FileName) {
  // The tag avoids the default constructor, which reads the program's own data and may itself call
  // FromText.
  TVersionInfo info(TNothingRead{});
  std::size_t start = 0;
  while (start < Text.size()) {
    std::size_t end = Text.find('\n', start);
    if (end == std::string_view::npos) end = Text.size();
    const std::string_view line = Text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;

    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) CannotRetrieve(FileName);
    const std::string path = UpperAscii(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 1);
    if (path != UpperAscii(TranslationPath)) {
      // A repeated path keeps its last value.
      info.Strings_[path] = std::string(value);
      continue;
    }
    const std::vector<std::string_view> words = Words(value);
    // Words come in pairs of language and code page; a value without words passes and adds
    // nothing.
    if (words.size() % 2 != 0) CannotRetrieve(FileName);
    for (std::size_t i = 0; i < words.size(); i += 2) {
      const auto language = HexWord(words[i]);
      const auto codePage = HexWord(words[i + 1]);
      if (!language || !codePage) CannotRetrieve(FileName);
      info.Translations_.push_back({*language, *codePage});
    }
  }
  return info;
}

std::optional<TVersionInfo::TTranslation> TVersionInfo::FirstTranslation() const {
#ifdef _WIN32
  if (!Resource_.empty()) {
    void* value = nullptr;
    UINT length = 0;
    // A pair takes two WORDs, so fewer than four bytes hold no translation.
    if (!::VerQueryValueA(Resource_.data(), TranslationPath.data(), &value, &length) ||
        length < 2 * sizeof(WORD))
      return std::nullopt;
    const WORD* pair = static_cast<const WORD*>(value);
    return TTranslation{pair[0], pair[1]};
  }
#endif
  if (Translations_.empty()) return std::nullopt;
  return Translations_.front();
}

std::optional<std::string> TVersionInfo::StringValue(const std::string& Path) const {
#ifdef _WIN32
  if (!Resource_.empty()) {
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(Resource_.data(), Path.c_str(), &value, &length)) return std::nullopt;
    // The length counts the terminating zero when there is one.
    const char* text = static_cast<const char*>(value);
    std::string result(text, length);
    // Cuts at the first zero, whether or not the length counted one.
    result.resize(std::char_traits<char>::length(result.c_str()));
    return result;
  }
#endif
  const auto found = Strings_.find(UpperAscii(Path));
  if (found == Strings_.end()) return std::nullopt;
  return found->second;
}

std::string TVersionInfo::FileVersion() const {
  const auto translation = FirstTranslation();
  if (!translation) return {};
  char path[64];
  // Both numbers are padded to four hex digits: 0x0409 and 0x04e4 give
  // \StringFileInfo\040904e4\FileVersion, 36 characters and so within the buffer. The lower-case
  // digits still match parsed paths, because StringValue converts the path to upper case.
  std::snprintf(path, sizeof path, "\\StringFileInfo\\%4.4x%4.4x\\%s",
                static_cast<unsigned>(translation->Language),
                static_cast<unsigned>(translation->CodePage), "FileVersion");
  return StringValue(path).value_or(std::string());
}

}  // namespace zelvane::qt
