#include "frmAboutUnit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QWindow>

#include <algorithm>

#include "enter_presses_buttons.h"
#include "form_style.h"
#include "link_label.h"
#include "window_frame.h"

namespace zelvane::qt {

QPoint CentredPlace(const QRect& OwnerFrame, const QSize& OwnFrameSize) {
  // C++ division truncates toward zero, as the rule asks for negative halves too.
  const int left = OwnerFrame.left() + (OwnerFrame.width() - OwnFrameSize.width()) / 2;
  const int top = OwnerFrame.top() + (OwnerFrame.height() - OwnFrameSize.height()) / 2;
  return {std::max(left, 0), std::max(top, 0)};
}

TfrmAbout::TfrmAbout(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(DesignText(design::AboutTitle));
  setFixedSize(design::AboutClientSize.Width, design::AboutClientSize.Height);
  ApplyFormStyle(*this);

  Image1 = new QLabel(this);
  Image1->setObjectName(DesignText(design::AboutPicture.Name));
  Image1->setGeometry(DesignRect(design::AboutPicture.Place));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(QPixmap(QStringLiteral(":/zelvane/about-picture.png")));

  // The labels take the width of their text in the Qt font, from the design's top left.
  Label1 = NewLabel(this, design::AboutVersionLabel);
  lblVersion = NewLabel(this, design::AboutVersion);

  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                            DesignText(design::AboutCloseButton.Caption), this);
  BitBtn1->setObjectName(DesignText(design::AboutCloseButton.Name));
  BitBtn1->setGeometry(DesignRect(design::AboutCloseButton.Place));
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

  ASLink1 = new TASLink(this);
  ASLink1->setObjectName(DesignText(design::AboutLink.Name));
  ASLink1->setFont(FormFont());
  ASLink1->SetTextColor(Qt::blue);
  ASLink1->move(design::AboutLink.Place.Left, design::AboutLink.Place.Top);
  ASLink1->SetText(QStringLiteral(ZELVANE_CONTACT_EMAIL));

  Label2 = NewLabel(this, design::AboutModelLabel);

  BitBtn1->setFocus();
  LetEnterPressButtons(*this);
  FormCreate(this);
}

void TfrmAbout::FormCreate(QObject*) {
  lblVersion->setText(QString::fromLocal8Bit(VersionInfo1.FileVersion()));
  lblVersion->adjustSize();
}

void TfrmAbout::setVisible(bool Visible) {
  if (Visible && !ShownBefore_ && parentWidget() != nullptr) {
    // Once placed, the window keeps the place it had when it was last closed.
    ShownBefore_ = true;
    // Some systems tell the frame's size once the window exists, before it is shown.
    create();
    PlaceOverOwner();
  }
  QDialog::setVisible(Visible);
}

void TfrmAbout::PlaceOverOwner() {
  const QMargins frame = windowHandle()->frameMargins();
  PlaceOverOwner(frame);
  // Placed before a window manager has framed it: placed again once it has.
  if (frame.isNull()) WhenFramed(*this, [this](const QMargins& Frame) { PlaceOverOwner(Frame); });
}

void TfrmAbout::PlaceOverOwner(const QMargins& Frame) {
  move(CentredPlace(parentWidget()->frameGeometry(), size().grownBy(Frame)));
}

void TfrmAbout::keyPressEvent(QKeyEvent* Event) {
  // Only the Close button, its accelerator and the close box close this window; Esc does not.
  if (Event->matches(QKeySequence::Cancel)) {
    Event->ignore();
    return;
  }
  QDialog::keyPressEvent(Event);
}

}  // namespace zelvane::qt
