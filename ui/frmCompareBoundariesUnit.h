// The main window: choosing the two files of a run, the check, and its twenty result fields;
// and the application's start-up.
#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "check_run.h"
#include "user_dialogs.h"

class QLineEdit;
class QPushButton;

namespace zelvane {

class TfrmAbout;

// The decimal separator of the user's regional settings as they are now.
char UserDecimalSeparator();

class TfrmCompareBoundaries : public QWidget {
  Q_OBJECT

 public:
  // ReadDecimalSeparator is asked now and whenever the system announces changed settings.
  explicit TfrmCompareBoundaries(TUserDialogs& Dialogs,
                                 std::function<char()> ReadDecimalSeparator = UserDecimalSeparator);

  // The reader library for the checks, in place of the real one.
  void UseBoundaryReader(const TBoundaryReaderApi& Reader);
  void SetAboutWindow(TfrmAbout* About);

  // "Select Files": both files chosen, then one check and its results.
  void Button1Click();
  // Shows the About window modally.
  void btnAboutClick();

 protected:
  void changeEvent(QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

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
  void ShowExtreme(const TResultRow& Row, const TBoundaryExtreme& Extreme);
  // The window's outer size with Frame around it.
  void ApplyOuterSize(const QMargins& Frame);

  TUserDialogs& Dialogs_;
  std::function<char()> ReadDecimalSeparator_;
  char DecimalSeparator_;
  TCheckOptions CheckOptions_;
  TfrmAbout* frmAbout_ = nullptr;
  bool OuterSizeSet_ = false;
  // A check, its dialogs or the About window is under way: further clicks do nothing.
  bool InProgress_ = false;

  TOpenDialog OpenDialog1;
  TOpenDialog OpenDialog2;

  // MaxPres, MinPres, MaxConc, MinConc.
  std::array<TResultRow, 4> Rows_;
  QPushButton* Button1;
  QPushButton* btnAbout;
};

// Start-up: the main window, then the hidden About window, then the message loop until the
// main window is closed. Returns the process's exit code.
int RunZelvane(int& argc, char** argv);

}  // namespace zelvane
