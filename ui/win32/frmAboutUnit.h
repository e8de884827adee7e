// The About window: the application's name and version, the model version it serves, a
// picture, the contact link and a Close button. Created hidden at start-up; closing it only
// hides it.
#pragma once

#include <windows.h>

#include <string>

namespace zelvane::win32 {

// Identifiers of its controls, for programs that drive it.
enum TAboutControlId : int {
  idAboutImage = 400,
  idAboutLabel1 = 401,
  idAboutVersion = 402,
  idAboutClose = 403,
  idAboutLink = 404,
  idAboutLabel2 = 405,
};
inline constexpr wchar_t AboutWindowClass[] = L"TfrmAbout";

class TfrmAbout {
 public:
  // Reads the version text now; throws when the version information cannot be read.
  TfrmAbout(HINSTANCE Instance, HWND MainWindow);
  ~TfrmAbout();
  TfrmAbout(const TfrmAbout&) = delete;
  TfrmAbout& operator=(const TfrmAbout&) = delete;

  // Returns when the window is closed; the main window takes no input meanwhile. The first
  // showing is centred over the main window, later ones where the window was left.
  void ShowModal();

 private:
  template <typename TForm>
  friend LRESULT CALLBACK FormWindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L);
  LRESULT Handle(UINT Message, WPARAM W, LPARAM L);
  void CreateControls();
  void DrawLink(const DRAWITEMSTRUCT& Item);
  void OpenLink();

  HWND Window_ = nullptr;
  HWND MainWindow_;
  HFONT Font_;
  HFONT LinkFont_;
  HBITMAP Picture_ = nullptr;
  std::wstring Link_;
  bool Placed_ = false;
  bool Showing_ = false;
};

}  // namespace zelvane::win32
