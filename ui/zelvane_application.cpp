/*
 * Derives the title from the executable's name and turns standard exceptions that escape event
 * handlers into an error box, so that the event loop goes on.
 */
#include "zelvane_application.h"

#include <QFileInfo>

#include <new>
#include <stdexcept>
#include <string>

#include "check_errors.h"

namespace zelvane {

QString ApplicationTitleFor(const QString& ExecutablePath) {
  const QString fileName = QFileInfo(ExecutablePath).fileName();
  // Without a dot indexOf gives -1, and left(-1) keeps the whole name.
  const QString stem = fileName.left(fileName.indexOf(u'.'));
  return stem.left(1) + stem.mid(1).toLower();
}

QString ApplicationTitle() { return ApplicationTitleFor(QCoreApplication::applicationFilePath()); }

// Takes effect only when called before the application object is constructed.
void DisableHighDpiScaling() { qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); }

TApplication::TApplication(int& argc, char** argv, TUserDialogs& Dialogs)
    : QApplication(argc, argv), Dialogs_(Dialogs) {}

void TApplication::ShowException(const std::exception& Error) {
  Dialogs_.ShowMessage({ApplicationTitle(),
                        QString::fromLocal8Bit(MessageForDisplay(FailureMessage(Error))),
                        QMessageBox::Critical, QString::fromLocal8Bit(FailureDetail(Error))});
}

// bad_alloc is itself a std::exception, so its handler must come first; after either one the event
// counts as not handled.
bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::bad_alloc&) {
    ShowException(std::runtime_error(std::string(messages::OutOfMemory)));
  } catch (const std::exception& error) {
    ShowException(error);
  }
  return false;
}

}  // namespace zelvane
