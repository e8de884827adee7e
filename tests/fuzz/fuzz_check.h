// What a fuzz target does when the code under test breaks a rule: say which rule, show the
// input, and abort so that libFuzzer keeps the input as a crash.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <string_view>

namespace zelvane::fuzz {

[[noreturn]] inline void Broken(std::string_view rule, std::string_view input,
                                std::string_view detail = {}) {
  std::fprintf(stderr, "\nBROKEN: %.*s\n", static_cast<int>(rule.size()), rule.data());
  if (!detail.empty())
    std::fprintf(stderr, "detail: %.*s\n", static_cast<int>(detail.size()), detail.data());
  std::fprintf(stderr, "input (%zu bytes): \"", input.size());
  for (unsigned char c : input.substr(0, 400)) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", c);
    }
  }
  std::fprintf(stderr, "%s\"\n", input.size() > 400 ? "..." : "");
  std::abort();
}

// Writes Content to the file Path, replacing it; aborts when the file cannot be written.
inline void WriteFile(const std::string& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  for (std::size_t done = 0; done < content.size();) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// A scratch folder of the target's own under TMPDIR (or the system's folder for temporary
// files), in which each input is read: files that inputs name are looked for from the working
// directory, and libFuzzer's own relative paths work between runs.
class TWorkFolder {
 public:
  explicit TWorkFolder(std::string_view Prefix) {
    std::string folder =
        (std::filesystem::temp_directory_path() / (std::string(Prefix) + "-XXXXXX")).string();
    if (::mkdtemp(folder.data()) == nullptr) std::abort();
    Path_ = folder;
    Folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Home_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Folder_ < 0 || Home_ < 0) std::abort();
  }
  // Enters the folder, emptied of what the input before left in it.
  void Enter() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Path_, error))
      std::filesystem::remove_all(entry.path(), error);
    if (::fchdir(Folder_) != 0) std::abort();
  }
  void Leave() const {
    if (::fchdir(Home_) != 0) std::abort();
  }

 private:
  std::string Path_;
  int Folder_ = -1;
  int Home_ = -1;
};

}  // namespace zelvane::fuzz
