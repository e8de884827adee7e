// What a fuzz target does when the code under test breaks a rule: say which rule, show the
// input, and abort so that libFuzzer keeps the input as a crash.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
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

}  // namespace zelvane::fuzz
