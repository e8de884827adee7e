#include "check_waiter.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <memory>

#include "background_check.h"
#include "zelvane_application.h"

namespace zelvane::qt {
namespace {

constexpr int ProgressSteps = 1000;
constexpr int ProgressUpdateMs = 100;

bool IsInput(QEvent::Type Type) {
  switch (Type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// Drops the input meant for the window while it lives, both as the system delivers it to the
// window and as it is then handed to the controls; Esc cancels the check instead.
class TInputDropper final : public QObject {
 public:
  TInputDropper(QWidget& Window, TBackgroundCheck& Check) : Window_(Window), Check_(Check) {
    qApp->installEventFilter(this);
  }
  ~TInputDropper() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (!IsInput(Event->type()) || !MeantForWindow(Watched)) return false;
    if (Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape)
      Check_.Cancel();
    return true;
  }

 private:
  bool MeantForWindow(QObject* Watched) const {
    if (Watched->isWidgetType()) return static_cast<QWidget*>(Watched)->window() == &Window_;
    return Watched->isWindowType() && Watched == Window_.windowHandle();
  }

  QWidget& Window_;
  TBackgroundCheck& Check_;
};

// The toolkit's own progress window over Window: the share of the node file read, and Cancel
// (its button, Esc or its close button). Modal in effect, as the window takes no input, but
// not to the toolkit, which would ignore the window's own close button while it is up.
std::unique_ptr<QProgressDialog> NewProgressWindow(QWidget& Window, TBackgroundCheck& Check) {
  auto progress = std::make_unique<QProgressDialog>(&Window);
  progress->setObjectName(QStringLiteral("CheckProgress"));
  progress->setWindowTitle(ApplicationTitle());
  progress->setLabelText(QStringLiteral("Reading the node file"));
  progress->setRange(0, ProgressSteps);
  progress->setAutoReset(false);
  progress->setAutoClose(false);
  progress->setMinimumDuration(0);
  QObject::connect(progress.get(), &QProgressDialog::canceled, progress.get(),
                   [&Check] { Check.Cancel(); });
  return progress;
}

int ProgressValue(const TBackgroundCheck& Check) {
  return static_cast<int>(std::lround(Check.ShareRead() * ProgressSteps));
}

}  // namespace

TCheckWaiter::TCheckWaiter(QWidget& Window) : QObject(&Window), Window_(Window) {}

void TCheckWaiter::WaitFor(TBackgroundCheck& Check) {
  const TInputDropper dropper(Window_, Check);
  std::unique_ptr<QProgressDialog> progress;
  QTimer showProgress;
  showProgress.setSingleShot(true);
  connect(&showProgress, &QTimer::timeout, this, [&] {
    progress = NewProgressWindow(Window_, Check);
    progress->setValue(ProgressValue(Check));
    progress->show();
  });
  QTimer updateProgress;
  connect(&updateProgress, &QTimer::timeout, this, [&] {
    if (progress) progress->setValue(ProgressValue(Check));
  });
  showProgress.start(ProgressDelayMs);
  updateProgress.start(ProgressUpdateMs);

  QEventLoop loop;
  Loop_ = &loop;
  // A quit meant for an earlier check may arrive first: the loop runs on until this one ends.
  while (!Check.HasEnded()) loop.exec();
  Loop_ = nullptr;
}

void TCheckWaiter::Ended() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (Loop_ != nullptr) Loop_->quit();
      },
      Qt::QueuedConnection);
}

}  // namespace zelvane::qt
