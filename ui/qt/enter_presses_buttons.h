// Return and Enter press the focused push button, as users of desktop tools expect; left to
// themselves, push buttons outside a dialog take only the space bar.
#pragma once

class QWidget;

namespace zelvane::qt {

// For every push button inside Window when it is called.
void LetEnterPressButtons(QWidget& Window);

}  // namespace zelvane::qt
