/*
 * Shows modal boxes through one of two system calls: a text with details goes to a task dialog,
 * and a plain text, or one whose task dialog fails, goes to a message box.
 */
#include "message_boxes.h"

#include <commctrl.h>

#include <vector>

#include "wide_text.h"

namespace zelvane::win32 {

// For example, "C:\Tools\Sample.Beta.exe" loses its folder, then everything from the first dot,
// and gives "Sample"; "C:\MYTOOL.EXE" gives "Mytool".
std::wstring ApplicationTitle() {
  std::vector<wchar_t> path(32768, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  std::wstring title(path.data(), length);
  const std::size_t slash = title.find_last_of(L"\\/:");
  if (slash != std::wstring::npos) title.erase(0, slash + 1);
  const std::size_t dot = title.find(L'.');
  if (dot != std::wstring::npos) title.erase(dot);
  // An empty title has no second character, and its size less one would wrap around.
  if (!title.empty()) ::CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
  return title;
}

void ShowBox(HWND Owner, const TBoxText& Box) {
  const std::wstring title = ApplicationTitle();
  const std::wstring text = Wide(Box.Text);
  if (!Box.Details.empty()) {
    const std::wstring details = Wide(Box.Details);
    // The configuration only points at the three strings, so they must live until the call
    // returns.
    TASKDIALOGCONFIG config = {};
    config.cbSize = sizeof(config);
    config.hwndParent = Owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = title.c_str();
    config.pszContent = text.c_str();
    config.pszExpandedInformation = details.c_str();
    switch (Box.Icon) {
      case TBoxIcon::Information: config.pszMainIcon = TD_INFORMATION_ICON; break;
      case TBoxIcon::Warning: config.pszMainIcon = TD_WARNING_ICON; break;
      case TBoxIcon::Stop: config.pszMainIcon = TD_ERROR_ICON; break;
      case TBoxIcon::None: break;
    }
    // On failure the plain box below still shows the text, without the details.
    if (SUCCEEDED(::TaskDialogIndirect(&config, nullptr, nullptr, nullptr))) return;
  }
  UINT style = MB_OK | MB_TASKMODAL;
  switch (Box.Icon) {
    case TBoxIcon::Information: style |= MB_ICONINFORMATION; break;
    case TBoxIcon::Warning: style |= MB_ICONWARNING; break;
    case TBoxIcon::Stop: style |= MB_ICONSTOP; break;
    case TBoxIcon::None: break;
  }
  ::MessageBoxW(Owner, text.c_str(), title.c_str(), style);
}

}  // namespace zelvane::win32
