/*
 * Wraps the system's file-open dialog, feeding the kept name and filter back into the next call.
 */
#include "open_dialog.h"

#include <commdlg.h>

#include <vector>

namespace zelvane::win32 {

TOpenDialog::TOpenDialog(std::wstring Title, std::wstring Filter)
    : Title_(std::move(Title)), Filter_(std::move(Filter)) {
  // The filter list ends with an empty string, so one more NUL follows the last pattern's own.
  Filter_.push_back(L'\0');
}

std::optional<std::wstring> TOpenDialog::Execute(HWND Owner) {
  // Long enough for the longest path the system's wide calls take.
  std::vector<wchar_t> name(32768, L'\0');
  // At most 32767 characters are copied, so the last element stays NUL.
  FileName.copy(name.data(), std::min(FileName.size(), name.size() - 1));
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Owner;
  dialog.lpstrFilter = Filter_.c_str();
  dialog.nFilterIndex = FilterIndex_;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrTitle = Title_.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  // Cancelling leaves the remembered name and filter as they were.
  if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
  FilterIndex_ = dialog.nFilterIndex;
  FileName = name.data();
  return FileName;
}

}  // namespace zelvane::win32
