/*
 * Decides whether the HTML report may go to a path. A clash with one of the run's files is looked
 * for first, so it is the reason given even where the ending is wrong too. The messages quote the
 * name as typed, while the tests use the resolved path.
 */
#include "report_file_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "path_rules.h"

namespace zelvane::cli {
namespace {

// Only Name is lowered, so Ending must be given in lower case. The size test comes first because a
// shorter Name would put the start of the comparison before its beginning.
bool EndsInIgnoringCase(std::string_view Name, std::string_view Ending) {
  return Name.size() >= Ending.size() &&
         std::equal(Ending.begin(), Ending.end(), Name.end() - Ending.size(), [](char A, char B) {
           return A == std::tolower(static_cast<unsigned char>(B));
         });
}

bool IsPageName(std::string_view Path) {
  constexpr std::array<std::string_view, 2> Endings = {".html", ".htm"};
  const std::string_view name = BareNameOf(Path, NativePathStyle());
  return std::any_of(Endings.begin(), Endings.end(),
                     [name](std::string_view Ending) { return EndsInIgnoringCase(name, Ending); });
}

}  // namespace

std::string ReportFileRefusal(const std::string& Report, const std::string& Path,
                              const std::vector<TRunFile>& RunFiles) {
  // Compared as files, so that another name for the same file (a link, "./", another letter
  // case on Windows) is no way round.
  if (const TRunFile* file = RunFileAt(Path, RunFiles))
    return "--report " + Report + ": the report would replace the run's " + file->What + " " +
           file->Path;
  if (!IsPageName(Path)) return "--report " + Report + ": the name must end in .html or .htm";
  return {};
}

}  // namespace zelvane::cli
