/*
 * Draws a one-line text link with an offset underlay and opens it when the left button is released
 * inside it. Setting the text resizes the widget through sizeHint, which reserves the strip that
 * paintEvent shifts the second drawing into. Hovering swaps the painted colour and keeps the
 * previous one for when the mouse leaves.
 */
#include "link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace zelvane::qt {
namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;

}  // namespace

TASLink::TASLink(QWidget* Parent) : QWidget(Parent) {
  setCursor(Qt::PointingHandCursor);
  // No background of its own: the parent shows through around the letters.
  setAutoFillBackground(false);
}

void TASLink::SetText(const QString& Text) {
  Text_ = Text;
  adjustSize();
  update();
}

void TASLink::SetTextColor(const QColor& Color) {
  PaintColor_ = Color;
  // Both colours change, so a colour set while the mouse is over the link survives the next
  // leaveEvent.
  StoredColor_ = Color;
  update();
}

QSize TASLink::sizeHint() const {
  return fontMetrics().size(TextFlags, Text_) + QSize(ShadowDepth, ShadowDepth);
}

void TASLink::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect().adjusted(0, 0, -ShadowDepth, -ShadowDepth);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawText(area, TextFlags, Text_);
  // Painted second, one pixel right and down, so the coloured letters cover the light ones.
  painter.setPen(PaintColor_);
  painter.drawText(area.translated(ShadowDepth, ShadowDepth), TextFlags, Text_);
}

void TASLink::enterEvent(QEnterEvent* Event) {
  StoredColor_ = PaintColor_;
  PaintColor_ = LinkColor_;
  update();
  QWidget::enterEvent(Event);
}

void TASLink::leaveEvent(QEvent* Event) {
  PaintColor_ = StoredColor_;
  update();
  QWidget::leaveEvent(Event);
}

void TASLink::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()) &&
      !Text_.isEmpty()) {
    // Whether the system found a program for it is not reported.
    QDesktopServices::openUrl(QUrl(Target()));
    update();
  }
  QWidget::mouseReleaseEvent(Event);
}

}  // namespace zelvane::qt
