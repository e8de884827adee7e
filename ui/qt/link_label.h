// A label whose text is a link: a click hands the link kind's prefix and the text to the
// system, which opens it with the user's program for that kind (the mail program for
// "mailto:").
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace zelvane::qt {

class TASLink : public QWidget {
  Q_OBJECT

 public:
  explicit TASLink(QWidget* Parent = nullptr);

  // Sizes the label to the text and its shadow. A "&" marks an accelerator.
  void SetText(const QString& Text);
  const QString& Text() const { return Text_; }

  void SetTextColor(const QColor& Color);

  // What a click opens: the prefix and the text.
  QString Target() const { return Prefix_ + Text_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  QString Text_;
  QString Prefix_ = QStringLiteral("mailto:");
  QColor LinkColor_ = Qt::blue;
  // The colour the text is painted in, and the one to go back to when the mouse leaves.
  QColor PaintColor_ = Qt::black;
  QColor StoredColor_ = Qt::black;
  static constexpr int ShadowDepth = 1;
};

}  // namespace zelvane::qt
