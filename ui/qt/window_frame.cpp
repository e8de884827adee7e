#include "window_frame.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zelvane::qt {
namespace {

constexpr int PollInterval = 20;  // ms
constexpr int PollCount = 100;    // two seconds at most

void Poll(QWidget& Window, std::function<void(const QMargins&)> Apply, int Left) {
  // The window is the timer's context: a closed and destroyed window is not polled.
  QTimer::singleShot(PollInterval, &Window, [&Window, Apply = std::move(Apply), Left]() mutable {
    const QMargins frame =
        Window.windowHandle() != nullptr ? Window.windowHandle()->frameMargins() : QMargins();
    if (!frame.isNull())
      Apply(frame);
    else if (Left > 0)
      Poll(Window, std::move(Apply), Left - 1);
  });
}

}  // namespace

void WhenFramed(QWidget& Window, std::function<void(const QMargins&)> Apply) {
  Poll(Window, std::move(Apply), PollCount);
}

}  // namespace zelvane::qt
