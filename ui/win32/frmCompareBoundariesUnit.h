// The main window on the Windows API: choosing the two files of a run, the check, its twenty
// result fields and its notes. What it shows, and when, is decided by the presenter, and
// where, by the design (window_design.h); the window displays it.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "compare_boundaries_presenter.h"
#include "compare_boundaries_view.h"
#include "open_dialog.h"
#include "window_activity.h"

namespace zelvane::win32 {

class TfrmAbout;

class TfrmCompareBoundaries final : private TCompareBoundariesView {
 public:
  explicit TfrmCompareBoundaries(HINSTANCE Instance);
  ~TfrmCompareBoundaries() override;
  TfrmCompareBoundaries(const TfrmCompareBoundaries&) = delete;
  TfrmCompareBoundaries& operator=(const TfrmCompareBoundaries&) = delete;

  HWND Handle() const { return Window_; }
  void SetAboutWindow(TfrmAbout* About) { frmAbout_ = About; }
  // Tab and Enter among the controls; true when Message was taken.
  bool TakesDialogMessage(MSG& Message);

 private:
  template <typename TForm>
  friend LRESULT CALLBACK FormWindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L);
  LRESULT Handle(UINT Message, WPARAM W, LPARAM L);
  void CreateControls();
  void OnCommand(int Id, int Code);
  // Where the controls need more room than the client area has, the scroll bars appear.
  void UpdateScrollBars();
  void Scroll(int Bar, int Request);

  void Button1Click();
  void btnAboutClick();
  void lblNotesClick();

  // What the presenter shows and asks through the window.
  std::optional<std::string> ChooseInputFile() override;
  std::optional<std::string> ChooseNodeFile(const std::string& Proposed) override;
  void ShowCaption(const std::string& Caption) override;
  void ShowBusy(bool Busy) override;
  void WaitFor(TBackgroundCheck& Check) override;
  // The window's own message loop until Check has ended, with the progress window after a
  // moment.
  void WaitForEnd(TBackgroundCheck& Check);
  void CheckEnded() override;
  void ShowFields(const std::array<TExtremeTexts, 4>& Rows) override;
  void ShowNotesLine(const std::string& Line) override;
  void Beep() override;
  void ShowBox(const TBoxText& Box) override;

  HWND Window_ = nullptr;
  HFONT Font_ = nullptr;
  HFONT LinkFont_ = nullptr;
  TCompareBoundariesPresenter Presenter_;
  TWindowActivity Activity_;
  TOpenDialog OpenDialog1;
  TOpenDialog OpenDialog2;
  TfrmAbout* frmAbout_ = nullptr;
  bool Busy_ = false;
  POINT Scrolled_ = {0, 0};
  bool HasNotes_ = false;
};

}  // namespace zelvane::win32
