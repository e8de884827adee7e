/*
 * Proposes a node file for an input file, spelled as it is on disk where possible. The derived
 * name is kept if it exists; otherwise its folder is searched for a single regular file that
 * differs in letter case, and without one the derived name is returned anyway.
 */
#include "proposed_node_file.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "text/file_names.h"

namespace zelvane {
namespace {

namespace fs = std::filesystem;

// The names of the regular files in Folder ("" for the working directory); none when it
// cannot be listed.
std::vector<std::string> FileNamesIn(std::string_view Folder) {
  std::vector<std::string> names;
  std::error_code error;
  const fs::path folder = Folder.empty() ? fs::path(".") : reader::SystemPathOf(Folder);
  // A failure to open or advance sets error and ends the loop instead of throwing.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code typeError;
    if (entry->is_regular_file(typeError))
      names.push_back(reader::FileNameOf(entry->path().filename()));
  }
  return names;
}

}  // namespace

std::string ProposedNodeFile(std::string_view InputPath, TPathStyle Style) {
  const std::string proposed = NodeFileNameFor(InputPath, Style);
  std::error_code error;
  if (fs::exists(reader::SystemPathOf(proposed), error)) return proposed;
  const std::string_view bareName = BareNameOf(proposed, Style);
  const std::optional<std::string> found =
      NameInAnyCase(bareName, FileNamesIn(FolderOf(proposed, Style)));
  if (!found) return proposed;
  // Only the bare name is cut, so the separator stays: /runs/model.nod keeps /runs/ before
  // MODEL.nod.
  return proposed.substr(0, proposed.size() - bareName.size()) + *found;
}

}  // namespace zelvane
