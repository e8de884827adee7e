/*
 * Plays the user from a script: each file dialog is logged, then takes the next answer from the
 * queue, while boxes and beeps need none. All three append to Events, which keeps their relative
 * order.
 */
#include "recording_dialogs.h"

#include <QApplication>
#include <QCursor>

namespace zelvane::testing {

void TRecordingDialogs::Reset(std::vector<TAnswer> Answers) {
  DialogsShown.clear();
  Boxes.clear();
  Events.clear();
  WhileBoxIsUp = nullptr;
  WhileDialogIsUp = nullptr;
  Answers_.assign(Answers.begin(), Answers.end());
}

bool TRecordingDialogs::Execute(qt::TOpenDialog& Dialog, QWidget*) {
  // Copied before the answer is applied, which may overwrite FileName and FilterIndex in Dialog.
  DialogsShown.push_back({Dialog.Title, Dialog.Filters, Dialog.FilterIndex, Dialog.FileName});
  Events << QStringLiteral("dialog ") + Dialog.Title;
  if (WhileDialogIsUp) WhileDialogIsUp();
  if (Answers_.empty()) return false;
  const TAnswer answer = Answers_.front();
  Answers_.pop_front();
  // A scripted cancel is used up too, but leaves Dialog's fields alone.
  if (!answer.Accept) return false;
  if (answer.FileName) Dialog.FileName = *answer.FileName;
  if (answer.FilterIndex) Dialog.FilterIndex = *answer.FilterIndex;
  return true;
}

void TRecordingDialogs::Beep() { Events << QStringLiteral("beep"); }

void TRecordingDialogs::ShowMessage(const qt::TMessageBox& Box) {
  // Null when no override cursor is set, which counts as not busy.
  const QCursor* cursor = QApplication::overrideCursor();
  Boxes.push_back({Box, cursor != nullptr && cursor->shape() == Qt::WaitCursor});
  Events << QStringLiteral("box ") + Box.Text;
  if (WhileBoxIsUp) WhileBoxIsUp();
}

}  // namespace zelvane::testing
