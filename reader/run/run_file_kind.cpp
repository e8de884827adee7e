/*
 * Guesses a file's kind in rising order of doubt. Telltale text in its first lines decides first,
 * then the .bcs ending, then whether it reads as a file list, and last the endings that have
 * nothing but the name to go by. A file that cannot be opened gets no answer.
 */
#include "run/run_file_kind.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "run/file_list.h"
#include "text/input_error.h"
#include "text/line_file.h"

namespace zelvane::reader {
namespace {

// Enough lines to pass a node file's titles and mesh line, or an initial-conditions file's
// starting time and comments.
constexpr int LinesLookedAt = 12;
// The first lines only: a file of any size is looked at quickly.
constexpr std::size_t BufferSize = std::size_t{64} << 10;

// Extension must be given in lower case, since only Name's characters are lowered.
bool EndsWithAnyCase(std::string_view Name, std::string_view Extension) {
  return Name.size() >= Extension.size() &&
         std::equal(Extension.begin(), Extension.end(), Name.end() - Extension.size(),
                    [](char A, char B) { return A == std::tolower(static_cast<unsigned char>(B)); });
}

bool IsFileList(const std::string& Path) {
  // Reading without an error is not enough: the list must also have an INP entry. A failed reading
  // is an answer here, not an error.
  try {
    return ReadFileList(Path).Find("INP") != nullptr;
  } catch (const EInputError&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> RunFileKindOf(const std::string& Path) {
  TLineFile file(Path, BufferSize);
  if (!file.IsOpen()) return std::nullopt;
  std::string_view line;
  for (int i = 0; i < LinesLookedAt && file.NextLine(line); ++i) {
    // Both marks must stand on the same line.
    if (line.starts_with("##") && line.find("NODEWISE RESULTS") != std::string_view::npos)
      return "a node file (the model's nodewise results)";
    if (line.find("'NONUNIFORM'") != std::string_view::npos ||
        line.find("'UNIFORM'") != std::string_view::npos)
      return "an initial-conditions or restart file";
  }
  if (EndsWithAnyCase(Path, ".bcs")) return "a time-dependent boundary file";
  if (IsFileList(Path)) return "a file list";
  // Reached by a .nod file whose first lines lack the heading.
  if (EndsWithAnyCase(Path, ".nod")) return "a node file (the model's nodewise results)";
  if (EndsWithAnyCase(Path, ".ele")) return "an element file (the model's elementwise results)";
  if (EndsWithAnyCase(Path, ".lst")) return "the model's listing";
  return std::nullopt;
}

}  // namespace zelvane::reader
