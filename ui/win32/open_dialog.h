// A file-open dialog that keeps its last file name and filter while the application runs, and
// accepts a typed name of a file that does not exist.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zelvane::win32 {

class TOpenDialog {
 public:
  // Filter as the system wants it: description and pattern pairs, each ended by a NUL.
  TOpenDialog(std::wstring Title, std::wstring Filter);

  // The chosen file's full path; none when the user cancels.
  std::optional<std::wstring> Execute(HWND Owner);

  std::wstring FileName;

 private:
  std::wstring Title_;
  std::wstring Filter_;
  DWORD FilterIndex_ = 1;
};

}  // namespace zelvane::win32
