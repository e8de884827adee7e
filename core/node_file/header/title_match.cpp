/*
 * Strips the marker and blanks from a printed title line, and compares such a line with an input
 * title character by character.
 */
#include "node_file/header/title_match.h"

#include <algorithm>
#include <cstddef>

namespace zelvane {
namespace {

// The model prints titles in fields of this many characters.
constexpr std::size_t TitleWidth = 80;

std::string_view TrimmedRight(std::string_view Text) {
  const std::size_t end = Text.find_last_not_of(" \t\r");
  return end == std::string_view::npos ? std::string_view() : Text.substr(0, end + 1);
}

}  // namespace

std::string_view ShownTitle(std::string_view NodeFileLine) {
  std::string_view text = NodeFileLine.starts_with("##") ? NodeFileLine.substr(2) : NodeFileLine;
  const std::size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view() : TrimmedRight(text.substr(begin));
}

bool SameTitle(std::string_view NodeFileLine, std::string_view InputTitle) {
  std::string_view shown = NodeFileLine.substr(std::min<std::size_t>(2, NodeFileLine.size()));
  // One blank only: further blanks belong to the title and must match its own.
  if (shown.starts_with(' ')) shown.remove_prefix(1);
  shown = TrimmedRight(shown);
  const std::string_view title = InputTitle.substr(0, std::min(InputTitle.size(), TitleWidth));
  if (shown.size() > title.size()) return false;
  for (std::size_t i = 0; i < title.size(); ++i) {
    // Places beyond the trimmed text count as blanks, so the title "A,B," matches a printed "A B".
    const char printed = i < shown.size() ? shown[i] : ' ';
    const char written = title[i] == '\t' || title[i] == '\r' ? ' ' : title[i];
    // A comma in the title matches a blank, but a printed comma matches only a comma.
    if (printed != written && !(printed == ' ' && written == ',')) return false;
  }
  return true;
}

}  // namespace zelvane
