// What a fuzz target does when the code under test breaks a rule: say which rule, show the
// input, and abort so that libFuzzer keeps the input as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>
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

}  // namespace zelvane::fuzz
