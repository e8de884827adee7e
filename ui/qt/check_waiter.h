// Keeps a window alive while a check runs on a thread of its own: the window repaints, can be
// moved and resized, and takes no input; after a moment a progress window shows how much of
// the node file is read and lets the user cancel.
#pragma once

#include <QObject>

class QEventLoop;
class QWidget;

namespace zelvane {
class TBackgroundCheck;
}

namespace zelvane::qt {

class TCheckWaiter final : public QObject {
 public:
  // How long a check runs before the progress window shows.
  static constexpr int ProgressDelayMs = 500;

  explicit TCheckWaiter(QWidget& Window);

  // Runs the application's events until Check has ended. Input meant for the window is
  // dropped meanwhile, not kept for later; Esc cancels the check, as the progress window's
  // Cancel button does.
  void WaitFor(TBackgroundCheck& Check);
  // From any thread: the check has ended.
  void Ended();

 private:
  QWidget& Window_;
  QEventLoop* Loop_ = nullptr;
};

}  // namespace zelvane::qt
