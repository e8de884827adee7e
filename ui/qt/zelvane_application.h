// The application object: its title and the top-level error handler.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>

#include "box_texts.h"
#include "user_dialogs.h"

namespace zelvane::qt {

// The title made from an executable's path: the file name without its folder and without
// everything from its first "." on, every character after the first in lower case
// (".../ModelCheck.exe" gives "Modelcheck").
QString ApplicationTitleFor(const QString& ExecutablePath);
// The running application's title: the caption of its message boxes.
QString ApplicationTitle();

// A box of the main window as the toolkit shows it: the application's title as caption.
TMessageBox MessageBoxFor(const TBoxText& Box);

// Sizes and places are in pixels and stay so on screens of any density. Must run before the
// application object exists.
void DisableHighDpiScaling();

class TApplication : public QApplication {
 public:
  TApplication(int& Argc, char** Argv, TUserDialogs& Dialogs);

  // Shows Error's message with "." appended by the display rule, the title as caption, the
  // stop icon and one "OK" button.
  void ShowException(const std::exception& Error);

  // An error that escapes an event handler ends up here and is shown by ShowException; the
  // application keeps running.
  bool notify(QObject* Receiver, QEvent* Event) override;

 private:
  TUserDialogs& Dialogs_;
};

}  // namespace zelvane::qt
