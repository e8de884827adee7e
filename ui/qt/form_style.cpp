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

QLabel* NewLabel(QWidget* Parent, const char* Name, const QString& Text, QPoint TopLeft) {
  auto* label = new QLabel(Parent);
  label->setObjectName(QLatin1String(Name));
  label->setTextFormat(Qt::PlainText);
  label->setText(Text);
  label->move(TopLeft);
  label->adjustSize();
  return label;
}

}  // namespace zelvane::qt
