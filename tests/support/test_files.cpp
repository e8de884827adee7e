/*
 * Gives tests a temporary folder, writable copies of folders and the paths of the real runs.
 * TTempDir makes its folder when constructed and removes it when destroyed, so a path returned by
 * Write is good only while the object lives. RealRunsDir and RealRun answer with an empty path
 * when the runs are absent, which the caller has to check.
 */
#include "test_files.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace zelvane::testing {

TTempDir::TTempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("zelvane-test-" + std::to_string(rd()));
    // False means that the name is already taken: a folder is used only if this call made it,
    // otherwise another random name is tried, up to 100 times.
    if (std::filesystem::create_directory(candidate)) {
      Path_ = std::filesystem::canonical(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TTempDir::~TTempDir() {
  // The calls taking an error code do not throw for a file that cannot be removed, which in a
  // destructor would end the program.
  std::error_code ec;
  std::filesystem::remove_all(Path_, ec);
  if (!ec) return;
  // Windows deletes no read-only file, and copies of a run's files may be read-only.
  for (auto it = std::filesystem::recursive_directory_iterator(Path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(Path_, ec);
}

std::string TTempDir::Write(std::string_view Name, std::string_view Content) const {
  auto path = Path_ / std::string(Name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(Content.data(), static_cast<std::streamsize>(Content.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path.string();
}

void CopyToEdit(const std::filesystem::path& From, const std::filesystem::path& To) {
  std::filesystem::copy(From, To, std::filesystem::copy_options::recursive);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(To))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

std::filesystem::path RealRunsDir() {
  std::filesystem::path dir = ZELVANE_REAL_RUNS_DIR;
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return std::filesystem::canonical(dir);
  return {};
}

// Only a missing runs folder gives an empty path; whether Name exists in it is not checked.
std::filesystem::path RealRun(const std::string& Name) {
  const std::filesystem::path runs = RealRunsDir();
  return runs.empty() ? std::filesystem::path() : runs / Name;
}

}  // namespace zelvane::testing
