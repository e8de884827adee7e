// The main window: choosing the two files of a run, the check, its twenty result fields and
// its notes; and the application's start-up. What it shows, and when, is decided by the
// presenter, and where, by the design (window_design.h); the window displays it.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "check_run.h"
#include "compare_boundaries_presenter.h"
#include "compare_boundaries_view.h"
#include "user_dialogs.h"
#include "window_activity.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zelvane::qt {

class TCheckWaiter;
class TNotesLine;
class TfrmAbout;

// The decimal separator of the user's regional settings as they are now.
char UserDecimalSeparator();

class TfrmCompareBoundaries : public QWidget, private TCompareBoundariesView {
  Q_OBJECT

 public:
  // ReadDecimalSeparator is asked now and whenever the system announces changed settings.
  explicit TfrmCompareBoundaries(TUserDialogs& Dialogs,
                                 std::function<char()> ReadDecimalSeparator = UserDecimalSeparator);

  // The reader library for the checks, in place of the real one.
  void UseBoundaryReader(const TBoundaryReaderApi& Reader);
  // What every check starts from; tests reach the node file pass through it.
  TCheckOptions& CheckOptions() { return Presenter_.CheckOptions(); }
  void SetAboutWindow(TfrmAbout* About);

  // "Select Files": both files chosen, then one check and its results.
  void Button1Click();
  // Shows the About window modally.
  void btnAboutClick();
  // The notes line: the notes of the last check in a box.
  void lblNotesClick();
  // "Ignore time-dependent boundary files", for the checks from now on.
  void cbInputValuesOnlyClick(bool Checked);

 protected:
  void changeEvent(QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  // During a check: cancels it, and closes once it has ended.
  void closeEvent(QCloseEvent* Event) override;

 private:
  // One extreme's row: relative difference, node number, specified and calculated value,
  // matching digits.
  struct TResultRow {
    QLineEdit* Relative;
    QLineEdit* Index;
    QLineEdit* Specified;
    QLineEdit* Calculated;
    QLineEdit* Digits;
  };

  void CreateControls();
  // The window's outer size with Frame around it.
  void ApplyOuterSize(const QMargins& Frame);

  // What the presenter shows and asks through the window.
  std::optional<std::string> ChooseInputFile() override;
  std::optional<std::string> ChooseNodeFile(const std::string& Proposed) override;
  void ShowCaption(const std::string& Caption) override;
  void ShowBusy(bool Busy) override;
  void WaitFor(TBackgroundCheck& Check) override;
  void CheckEnded() override;
  void ShowFields(const std::array<TExtremeTexts, 4>& Rows) override;
  void ShowNotesLine(const std::string& Line) override;
  void Beep() override;
  void ShowBox(const TBoxText& Box) override;

  TUserDialogs& Dialogs_;
  std::function<char()> ReadDecimalSeparator_;
  TCompareBoundariesPresenter Presenter_;
  TWindowActivity Activity_;
  TCheckWaiter* Waiter_;
  TfrmAbout* frmAbout_ = nullptr;
  bool OuterSizeSet_ = false;

  TOpenDialog OpenDialog1;
  TOpenDialog OpenDialog2;

  // MaxPres, MinPres, MaxConc, MinConc.
  std::array<TResultRow, 4> Rows_;
  QCheckBox* cbInputValuesOnly;
  TNotesLine* lblNotes;
  QPushButton* Button1;
  QPushButton* btnAbout;
};

// Start-up: the main window, then the hidden About window, then the message loop until the
// main window is closed. Returns the process's exit code.
int RunZelvane(int& Argc, char** Argv);

}  // namespace zelvane::qt
