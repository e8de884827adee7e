/*
 * Watches a window's push buttons with one shared event filter that turns Return and Enter into
 * clicks; where the filter returns false, the event goes on to the button.
 */
#include "enter_presses_buttons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace zelvane::qt {
namespace {

class TEnterPressesButtons final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(Event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; with Ctrl,
    // Shift or Alt held the key passes on.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(Watched);
    if (button == nullptr || !button->isEnabled()) return false;
    // Taken here, so that a dialog does not press its default button as well.
    button->click();
    return true;
  }
};

}  // namespace

void LetEnterPressButtons(QWidget& Window) {
  // Window owns the filter as its parent and deletes it.
  auto* filter = new TEnterPressesButtons(&Window);
  for (QPushButton* button : Window.findChildren<QPushButton*>())
    button->installEventFilter(filter);
}

}  // namespace zelvane::qt
