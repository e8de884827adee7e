/*
 * Names the application after its executable and shows an exception that escapes an event handler
 * as a message box: notify catches it, FailureBox words it, MessageBoxFor converts it and Dialogs_
 * shows it.
 */
#include "zelvane_application.h"

#include <QFileInfo>

#include "engine_text.h"

namespace zelvane::qt {

QString ApplicationTitleFor(const QString& ExecutablePath) {
  const QString fileName = QFileInfo(ExecutablePath).fileName();
  // A name without a "." is kept whole: indexOf gives -1, and left takes a negative count as the
  // entire string.
  const QString stem = fileName.left(fileName.indexOf(u'.'));
  return stem.left(1) + stem.mid(1).toLower();
}

QString ApplicationTitle() { return ApplicationTitleFor(QCoreApplication::applicationFilePath()); }

TMessageBox MessageBoxFor(const TBoxText& Box) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (Box.Icon) {
    case TBoxIcon::None: icon = QMessageBox::NoIcon; break;
    case TBoxIcon::Information: icon = QMessageBox::Information; break;
    case TBoxIcon::Warning: icon = QMessageBox::Warning; break;
    case TBoxIcon::Stop: icon = QMessageBox::Critical; break;
  }
  return {ApplicationTitle(), FromEngineText(Box.Text), icon, FromEngineText(Box.Details)};
}

void DisableHighDpiScaling() { qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); }

TApplication::TApplication(int& Argc, char** Argv, TUserDialogs& Dialogs)
    : QApplication(Argc, Argv), Dialogs_(Dialogs) {}

void TApplication::ShowException(const std::exception& Error) {
  Dialogs_.ShowMessage(MessageBoxFor(FailureBox(Error)));
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& error) {
    ShowException(error);
  }
  // Reached only after a caught exception; the event counts as not handled.
  return false;
}

}  // namespace zelvane::qt
