// The frame a window manager puts around a window is known only some time after the window is
// shown; sizes and places that count the frame are applied once it is.
#pragma once

#include <QMargins>

#include <functional>

class QWidget;

namespace zelvane::qt {

// Calls Apply with Window's frame margins as soon as they are known after it was shown; never
// when no window manager frames it (then the sizes applied at showing are already exact).
void WhenFramed(QWidget& Window, std::function<void(const QMargins&)> Apply);

}  // namespace zelvane::qt
