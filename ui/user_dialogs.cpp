#include "user_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace zelvane {

bool TPlatformDialogs::Execute(TOpenDialog& Dialog, QWidget* Owner) {
  QFileDialog dialog(Owner, Dialog.Title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A typed name is taken even when there is no such file yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(Dialog.Filters);
  if (Dialog.FilterIndex >= 0 && Dialog.FilterIndex < Dialog.Filters.size())
    dialog.selectNameFilter(Dialog.Filters[Dialog.FilterIndex]);
  if (!Dialog.FileName.isEmpty()) {
    const QFileInfo proposed(QDir::fromNativeSeparators(Dialog.FileName));
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  Dialog.FileName = QDir::toNativeSeparators(chosen.first());
  Dialog.FilterIndex = std::max(0, static_cast<int>(Dialog.Filters.indexOf(dialog.selectedNameFilter())));
  return true;
}

void TPlatformDialogs::Beep() { QApplication::beep(); }

void TPlatformDialogs::ShowMessage(const TMessageBox& Box) {
  // No owner: the box belongs to the application, blocks all its windows and is centred on
  // the screen.
  QMessageBox box(Box.Icon, Box.Caption, Box.Text, QMessageBox::Ok);
  box.exec();
}

}  // namespace zelvane
