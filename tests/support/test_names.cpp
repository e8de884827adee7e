/*
 * Joins a sentence's letters and digits into one name, each word capitalised, because GoogleTest
 * allows no blanks in the names of parameterised cases.
 */
#include "test_names.h"

#include <cctype>

namespace zelvane::testing {

std::string SentenceName(std::string_view Sentence) {
  std::string name;
  bool wordStart = true;
  for (char c : Sentence) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return name;
}

}  // namespace zelvane::testing
