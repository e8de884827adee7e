// Answers the application's dialogs in the user's place from a script, and records what the
// application asked and showed.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "user_dialogs.h"

namespace zelvane::testing {

class TRecordingDialogs final : public qt::TUserDialogs {
 public:
  struct TAnswer {
    bool Accept = false;
    // The file chosen; none accepts the one proposed.
    std::optional<QString> FileName;
    std::optional<int> FilterIndex;
  };
  static TAnswer Cancel() { return {}; }
  static TAnswer Accept(std::optional<QString> FileName = {}, std::optional<int> Filter = {}) {
    return {true, std::move(FileName), Filter};
  }

  // A file dialog as it was when it opened.
  struct TDialogShown {
    QString Title;
    QStringList Filters;
    int FilterIndex;
    QString FileName;
  };
  struct TBoxShown {
    qt::TMessageBox Box;
    // Whether the busy cursor was up while the box was.
    bool BusyCursor;
  };

  // Forgets everything and answers the next dialogs from Answers; a dialog beyond them is
  // cancelled.
  void Reset(std::vector<TAnswer> Answers = {});

  std::vector<TDialogShown> DialogsShown;
  std::vector<TBoxShown> Boxes;
  // "dialog <title>", "beep", "box <text>", in the order they happened.
  QStringList Events;
  // Run while a box is up, to look at the application in that moment.
  std::function<void()> WhileBoxIsUp;
  // Run while a file dialog is up, before it is answered.
  std::function<void()> WhileDialogIsUp;

  bool Execute(qt::TOpenDialog& Dialog, QWidget* Owner) override;
  void Beep() override;
  void ShowMessage(const qt::TMessageBox& Box) override;

 private:
  std::deque<TAnswer> Answers_;
};

}  // namespace zelvane::testing
