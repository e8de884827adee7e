#include "console.h"

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include "file_names.h"
#else
#include <unistd.h>
#endif

namespace zelvane::cli {

#ifdef _WIN32

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // The 8-bit arguments the runtime made hold only what the ANSI code page can say.
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(reader::Utf8Of(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

bool IsTerminal(std::FILE* Stream) { return ::_isatty(::_fileno(Stream)) != 0; }

void UseUtf8LinesOnStandardStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

bool IsTerminal(std::FILE* Stream) { return ::isatty(::fileno(Stream)) != 0; }

void UseUtf8LinesOnStandardStreams() {}

#endif

}  // namespace zelvane::cli
