// The About window: name, version, picture, contact link and Close button.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "version_info.h"

class QLabel;
class QPushButton;

namespace zelvane::qt {

class TASLink;

// Where the About window goes the first time it is shown: centred over the owner's outer
// frame (halves rounded toward zero), but never left of or above 0.
QPoint CentredPlace(const QRect& OwnerFrame, const QSize& OwnFrameSize);

class TfrmAbout : public QDialog {
  Q_OBJECT

 public:
  // Created hidden; fails with "Cannot retrieve Version Information for ..." when the
  // executable's version information cannot be read.
  explicit TfrmAbout(QWidget* Owner);

  void setVisible(bool Visible) override;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void FormCreate(QObject* Sender);
  // The first place, centred over the owner with the frames as far as the system knows them.
  void PlaceOverOwner();
  void PlaceOverOwner(const QMargins& Frame);

  TVersionInfo VersionInfo1;
  QLabel* Image1;
  QLabel* Label1;
  QLabel* lblVersion;
  QPushButton* BitBtn1;
  TASLink* ASLink1;
  QLabel* Label2;

  bool ShownBefore_ = false;
};

}  // namespace zelvane::qt
