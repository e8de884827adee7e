// The line below the results that tells how many notes the last check left: a link that
// opens them, by a click or from the keyboard (Return, Enter or the space bar once it has the
// focus). Empty, it takes neither clicks nor the focus.
#pragma once

#include <QLabel>

namespace zelvane::qt {

class TNotesLine final : public QLabel {
  Q_OBJECT

 public:
  // Takes the focus until given an empty line, so that it can be put in a focus chain.
  explicit TNotesLine(QWidget* Parent = nullptr);

  // The line's text; empty for none.
  void SetLine(const QString& Line);

 Q_SIGNALS:
  void Activated();

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
};

}  // namespace zelvane::qt
