#include "console.h"

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <algorithm>

#include "text/file_names.h"
#else
#include <unistd.h>
#endif

namespace zelvane::cli {

#ifdef _WIN32

namespace {

// The files a pattern with "*" or "?" in its name names, in name order, as a shell on Linux
// gives them: Windows leaves the expansion to the program. A pattern that names nothing stays
// as it is, so that the check says which file is missing.
void AppendExpanded(std::vector<std::string>& Arguments, const std::wstring& Argument) {
  const std::size_t nameStart = Argument.find_last_of(L"\\/:") + 1;
  if (Argument.find_first_of(L"*?", nameStart) == std::wstring::npos) {
    Arguments.push_back(reader::Utf8Of(Argument));
    return;
  }
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(Argument.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        names.push_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  if (names.empty()) {
    Arguments.push_back(reader::Utf8Of(Argument));
    return;
  }
  std::sort(names.begin(), names.end());
  for (const std::wstring& name : names)
    Arguments.push_back(reader::Utf8Of(Argument.substr(0, nameStart) + name));
}

}  // namespace

std::vector<std::string> CommandLineArguments(int Argc, char** Argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // The 8-bit arguments the runtime made hold only what the ANSI code page can say.
  if (wide == nullptr) return std::vector<std::string>(Argv, Argv + Argc);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  if (count > 0) arguments.push_back(reader::Utf8Of(wide[0]));
  for (int i = 1; i < count; ++i) AppendExpanded(arguments, wide[i]);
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
  // The progress bar redraws its line with the terminal's escape sequences, which a console
  // only follows when asked to.
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (error != INVALID_HANDLE_VALUE && ::GetConsoleMode(error, &mode))
    ::SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

#else

std::vector<std::string> CommandLineArguments(int Argc, char** Argv) {
  return std::vector<std::string>(Argv, Argv + Argc);
}

bool IsTerminal(std::FILE* Stream) { return ::isatty(::fileno(Stream)) != 0; }

void UseUtf8LinesOnStandardStreams() {}

#endif

}  // namespace zelvane::cli
