// Start-up: the main window, then the hidden About window, then the message loop until the
// main window is closed.
#include <windows.h>
#include <commctrl.h>

#include <exception>

#include "box_texts.h"
#include "frmAboutUnit.h"
#include "frmCompareBoundariesUnit.h"
#include "message_boxes.h"

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int Show) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
  try {
    zelvane::win32::TfrmCompareBoundaries frmCompareBoundaries(Instance);
    zelvane::win32::TfrmAbout frmAbout(Instance, frmCompareBoundaries.Handle());
    frmCompareBoundaries.SetAboutWindow(&frmAbout);
    ::ShowWindow(frmCompareBoundaries.Handle(), Show);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (frmCompareBoundaries.TakesDialogMessage(message)) continue;
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
  } catch (const std::exception& failure) {
    // Only the creation of the windows gets here; the application ends after the box.
    zelvane::win32::ShowBox(nullptr, zelvane::FailureBox(failure));
    return 1;
  }
}
