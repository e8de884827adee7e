// Small files written by tests, in a fresh folder of their own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zelvane::testing {

// A folder under the system's temporary folder, removed with everything in it at the end.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return Path_; }
  // Writes Content (bytes exactly as given) to the file Name in the folder; returns its path.
  std::string Write(std::string_view Name, std::string_view Content) const;

 private:
  std::filesystem::path Path_;
};

// Copies the folder From into the folder To, every copy writable: the shared runs' files are
// read-only, and Windows neither deletes nor rewrites a read-only file.
void CopyToEdit(const std::filesystem::path& From, const std::filesystem::path& To);

// The folder of the real runs beside the project, or empty when it is absent.
std::filesystem::path RealRunsDir();
// The folder of the real run Name, or empty when the real runs are absent.
std::filesystem::path RealRun(const std::string& Name);

}  // namespace zelvane::testing
