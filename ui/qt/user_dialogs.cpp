#include "user_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>

#include <algorithm>

#include "window_frame.h"

namespace zelvane::qt {
namespace {

// Room for the icon, the buttons and the margins of a title bar besides its caption.
constexpr int CaptionAllowance = 120;

// "*.*" means every file where it comes from; here it is taken literally and would hide names
// without a dot (README, runs.old/model). The filter keeps its text and lists every file.
void MatchEveryFileFor(QFileDialog& Dialog, const QString& Filter) {
  if (!Filter.endsWith(QStringLiteral("(*.*)"))) return;
  if (auto* model = Dialog.findChild<QFileSystemModel*>())
    model->setNameFilters({QStringLiteral("*")});
}

void CentreOnScreen(QWidget& Window) {
  const QScreen* screen = Window.screen();
  if (screen == nullptr) return;
  QRect frame = Window.frameGeometry();
  frame.moveCenter(screen->geometry().center());
  Window.move(frame.topLeft());
}

}  // namespace

bool TPlatformDialogs::Execute(TOpenDialog& Dialog, QWidget* Owner) {
  QFileDialog dialog(Owner, Dialog.Title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A typed name is taken even when there is no such file yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(Dialog.Filters);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& Filter) { MatchEveryFileFor(dialog, Filter); });
  if (Dialog.FilterIndex >= 0 && Dialog.FilterIndex < Dialog.Filters.size())
    dialog.selectNameFilter(Dialog.Filters[Dialog.FilterIndex]);
  MatchEveryFileFor(dialog, dialog.selectedNameFilter());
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
  // No owner: the box belongs to the application and blocks all its windows.
  QMessageBox box(Box.Icon, Box.Caption, Box.Text, QMessageBox::Ok);
  if (!Box.Details.isEmpty()) box.setDetailedText(Box.Details);
  // A box as narrow as "Error 3" would cut its caption away in the title bar.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int captionWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                                 .horizontalAdvance(Box.Caption) + CaptionAllowance;
    grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  // Centred when shown, and again once a window manager has framed it, frame and all.
  QTimer::singleShot(0, &box, [&box] {
    CentreOnScreen(box);
    WhenFramed(box, [&box](const QMargins&) { CentreOnScreen(box); });
  });
  box.exec();
}

}  // namespace zelvane::qt
