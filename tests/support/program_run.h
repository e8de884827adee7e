// Runs a program of the project as a user would, and keeps what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelvane::testing {

struct TProgramRun {
  int Status = -1;  // exit status, or -1 when the program did not exit normally
  std::string Out;
  std::string Err;
};

// Runs Program with Arguments in the folder WorkingDirectory; standard input is empty.
TProgramRun RunProgram(const std::string& Program, const std::vector<std::string>& Arguments,
                       const std::filesystem::path& WorkingDirectory);

}  // namespace zelvane::testing
