// Everything through which the application asks or tells the user something modally: file
// dialogs, message boxes and the alert sound. The windows reach them only through
// TUserDialogs, so that a test can answer in the user's place.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace zelvane::qt {

// A file-open dialog's settings and what it keeps from one showing to the next.
struct TOpenDialog {
  QString Title;
  // "Description (pattern)" entries.
  QStringList Filters;
  // The filter shown, counted from 0.
  int FilterIndex = 0;
  // Proposed when the dialog opens; the chosen file, with its full path, after it is accepted.
  QString FileName;
};

struct TMessageBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  // Shown behind the box's "Show Details..." button when not empty.
  QString Details;
};

class TUserDialogs {
 public:
  virtual ~TUserDialogs() = default;

  // Shows Dialog for one file, existing or typed. On acceptance stores the chosen file and
  // filter in Dialog and returns true; a cancelled dialog returns false and changes nothing.
  virtual bool Execute(TOpenDialog& Dialog, QWidget* Owner) = 0;
  // The system's default alert sound.
  virtual void Beep() = 0;
  // A box with one "OK" button that belongs to the application, is wide enough to show its
  // caption and is centred on the screen; returns when the user has closed it.
  virtual void ShowMessage(const TMessageBox& Box) = 0;
};

// The platform's file dialogs and message boxes, as Qt offers them.
class TPlatformDialogs final : public TUserDialogs {
 public:
  bool Execute(TOpenDialog& Dialog, QWidget* Owner) override;
  void Beep() override;
  void ShowMessage(const TMessageBox& Box) override;
};

}  // namespace zelvane::qt
