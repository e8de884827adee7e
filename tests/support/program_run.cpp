/*
 * Starts a program as a child process with its output and errors sent to two files in a temporary
 * folder, waits for it to end, then reads both files back. Files rather than pipes let the child
 * print any amount while the parent does nothing but wait. Windows and the other systems each have
 * a RunProgram of their own with the same kind of result. The folder goes when the call returns,
 * so the texts are copied out before that.
 */
#include "program_run.h"

#ifdef _WIN32
#include <windows.h>

#include "text/file_names.h"
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <fstream>
#include <sstream>

#include "test_files.h"

namespace zelvane::testing {
namespace {

// Reads bytes as they are, Windows line ends included; a file that cannot be opened gives an empty
// string.
std::string Slurp(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

#ifdef _WIN32

// One argument as the program's start-up code splits the command line again: quoted when it
// holds a blank or a quote, with the backslashes before a quote doubled.
void AppendQuoted(std::wstring& CommandLine, const std::wstring& Argument) {
  if (!CommandLine.empty()) CommandLine += L' ';
  // An empty argument has to be quoted too, or it would vanish from the command line.
  if (!Argument.empty() && Argument.find_first_of(L" \t\"") == std::wstring::npos) {
    CommandLine += Argument;
    return;
  }
  CommandLine += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : Argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote: one backslash and a quote become 2 * 1 + 1 = 3
    // backslashes and the quote, while the one in C:\my dir stays single.
    CommandLine.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    CommandLine += c;
  }
  // Backslashes at the end stand before the closing quote, so they are doubled; otherwise the last
  // would turn that quote into a literal one.
  CommandLine.append(backslashes * 2, L'\\');
  CommandLine += L'"';
}

// The TRUE makes the handle inheritable, without which the child could not use it as a standard
// stream. The caller closes it.
HANDLE InheritableFile(const std::wstring& Path, DWORD Access, DWORD Disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileW(Path.c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       Disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

#endif

}  // namespace

#ifdef _WIN32

TProgramRun RunProgram(const std::string& Program, const std::vector<std::string>& Arguments,
                       const std::filesystem::path& WorkingDirectory) {
  TTempDir capture;
  const std::filesystem::path outPath = capture.Path() / "out";
  const std::filesystem::path errPath = capture.Path() / "err";
  std::wstring commandLine;
  AppendQuoted(commandLine, reader::WideFileName(Program));
  for (const std::string& argument : Arguments)
    AppendQuoted(commandLine, reader::WideFileName(argument));

  const HANDLE in = InheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE out = InheritableFile(outPath.wstring(), GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = InheritableFile(errPath.wstring(), GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = in;
  start.hStdOutput = out;
  start.hStdError = err;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer. Its TRUE
  // argument lets the child inherit the three handles.
  const bool started =
      in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
      ::CreateProcessW(reader::WideFileName(Program).c_str(), commandLine.data(), nullptr,
                       nullptr, TRUE, 0, nullptr, WorkingDirectory.wstring().c_str(), &start,
                       &process);
  DWORD status = static_cast<DWORD>(-1);
  if (started) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  for (const HANDLE handle : {in, out, err})
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  return {started ? static_cast<int>(status) : -1, Slurp(outPath), Slurp(errPath)};
}

#else

TProgramRun RunProgram(const std::string& Program, const std::vector<std::string>& Arguments,
                       const std::filesystem::path& WorkingDirectory) {
  TTempDir capture;
  const std::string outPath = (capture.Path() / "out").string();
  const std::string errPath = (capture.Path() / "err").string();
  std::vector<std::string> words{Program};
  words.insert(words.end(), Arguments.begin(), Arguments.end());
  // The pointers lead into the strings of words, so words must be complete before the first is
  // taken: growing it later could move them. execv needs the null pointer as the end mark.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child leaves by _exit, so that it neither runs the test program's exit handlers nor
    // flushes its copied buffers. Status 126 means the set-up failed, 127 below that the program
    // could not be started.
    if (in < 0 || out < 0 || err < 0 || chdir(WorkingDirectory.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(Program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(outPath), Slurp(errPath)};
}

#endif

}  // namespace zelvane::testing
