/*
 * Gives forms their shared font and background and turns the toolkit-free design values into Qt's
 * types.
 */
#include "form_style.h"

#include <QLabel>
#include <QWidget>

namespace zelvane::qt {

QFont FormFont() {
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(15);
  font.setStyleHint(QFont::Serif);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

void ApplyFormStyle(QWidget& Form) {
  Form.setFont(FormFont());
  Form.setBackgroundRole(QPalette::Button);
  Form.setAutoFillBackground(true);
}

QString DesignText(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// QRect's right() is one less than TPlace's Right(): for Left 264 and Width 75, 338 against 339.
QRect DesignRect(const design::TPlace& Place) {
  return {Place.Left, Place.Top, Place.Width, Place.Height};
}

QLabel* NewLabel(QWidget* Parent, const design::TControl& Design) {
  auto* label = new QLabel(Parent);
  label->setObjectName(DesignText(Design.Name));
  label->setTextFormat(Qt::PlainText);
  label->setText(DesignText(Design.Caption));
  label->move(Design.Place.Left, Design.Place.Top);
  // Must follow setText, since the size comes from the text; the design's Width and Height are not
  // used here.
  label->adjustSize();
  return label;
}

}  // namespace zelvane::qt
