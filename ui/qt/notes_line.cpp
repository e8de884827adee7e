/*
 * Shows a line of underlined text that acts as a link. A left release over the text, or Return,
 * Enter or Space, emits Activated; other releases and keys go on to QLabel. SetLine decides
 * whether the line can take the focus, and paintEvent adds a focus frame over the label's own
 * drawing.
 */
#include "notes_line.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace zelvane::qt {

TNotesLine::TNotesLine(QWidget* Parent) : QLabel(Parent) {
  setTextFormat(Qt::PlainText);
  setForegroundRole(QPalette::Link);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void TNotesLine::SetLine(const QString& Line) {
  setText(Line);
  setFocusPolicy(Line.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
}

void TNotesLine::mouseReleaseEvent(QMouseEvent* Event) {
  // Only the width of the text counts, so a click in the blank rest of a wider label activates
  // nothing.
  const QRect textArea(contentsRect().topLeft(),
                       QSize(fontMetrics().horizontalAdvance(text()), contentsRect().height()));
  if (Event->button() == Qt::LeftButton && !text().isEmpty() &&
      textArea.contains(Event->position().toPoint())) {
    Event->accept();
    emit Activated();
    return;
  }
  QLabel::mouseReleaseEvent(Event);
}

void TNotesLine::keyPressEvent(QKeyEvent* Event) {
  const int key = Event->key();
  if (!text().isEmpty() &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    Event->accept();
    emit Activated();
    return;
  }
  QLabel::keyPressEvent(Event);
}

void TNotesLine::paintEvent(QPaintEvent* Event) {
  QLabel::paintEvent(Event);
  if (!hasFocus() || text().isEmpty()) return;
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  // The frame starts one pixel left of the text and ends two past it: a text 100 wide gets a frame
  // 103 wide.
  focus.rect = QRect(contentsRect().topLeft(),
                     QSize(fontMetrics().horizontalAdvance(text()) + 2, contentsRect().height()))
                   .adjusted(-1, 0, 0, 0);
  focus.backgroundColor = palette().color(backgroundRole());
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

}  // namespace zelvane::qt
