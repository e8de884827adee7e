// The About window: version text, placement, keys that close it and the contact link.
#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>
#include <stdexcept>

#include "designed_controls.h"
#include "form_style.h"
#include "frmAboutUnit.h"
#include "link_label.h"
#include "recording_dialogs.h"
#include "version_info.h"
#include "zelvane_application.h"

using zelvane::qt::CentredPlace;
using zelvane::qt::TASLink;
using zelvane::qt::TfrmAbout;
using zelvane::qt::TVersionInfo;
using zelvane::testing::TRecordingDialogs;

// Drives one TfrmAbout as a user would, compares it with the design's data, and tests the two
// helpers behind it, CentredPlace and TVersionInfo. QTest runs the private slots: for each test
// function or table row, init builds a new owner and About window and cleanup deletes both, so no
// test inherits a moved or closed window. A slot ending in _data fills the table that its namesake
// fetches row by row. OpenMailLink is public so that QTest doesn't run it as a test; it collects
// addresses in opened_ for the link test.
class TAboutWindowTest : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  // Stands in for the user's mail program.
  void OpenMailLink(const QUrl& Url) { opened_ << Url.toString(); }

 private Q_SLOTS:
  void init() {
    owner_ = std::make_unique<QWidget>();
    owner_->setGeometry(200, 100, 907, 212);
    // The owner deletes its child window, so about_ is a plain pointer and must not be deleted
    // here.
    about_ = new TfrmAbout(owner_.get());
    opened_.clear();
  }
  // Deletes the About window along with its owner; about_ points to nothing valid until the next
  // init.
  void cleanup() { owner_.reset(); }

  void versionTextIsTheExecutablesFileVersion() {
    auto* label1 = about_->findChild<QLabel*>("Label1");
    auto* version = about_->findChild<QLabel*>("lblVersion");
    auto* label2 = about_->findChild<QLabel*>("Label2");
    QCOMPARE(version->text(), QStringLiteral("2.2.0.0"));
    const zelvane::design::TPlace& designed = zelvane::design::AboutVersion.Place;
    QCOMPARE(version->pos(), QPoint(designed.Left, designed.Top));
    QVERIFY(label1->geometry().right() < version->geometry().left());
    QVERIFY(version->geometry().right() < label2->geometry().left());
  }

  void versionTextFromVersionInformation_data() {
    QTest::addColumn<QByteArray>("Text");
    QTest::addColumn<QString>("FileVersion");
    // The pair 0409 04E4 selects the block 040904E4. ProductVersion stands first with another
    // value, so picking the wrong entry would show 9.9.9.9.
    QTest::newRow("file version, not product version")
        << QByteArray("\\VarFileInfo\\Translation=0409 04E4\n"
                      "\\StringFileInfo\\040904E4\\ProductVersion=9.9.9.9\n"
                      "\\StringFileInfo\\040904E4\\FileVersion=2.2.0.0\n")
        << "2.2.0.0";
    // Two pairs are listed and the first, 0407 04b0, decides: its block is found as 040704B0
    // although the path is spelt in another case. The block for the second pair comes earlier in
    // the text, so taking the first FileVersion met would give 2.2.0.0.
    QTest::newRow("first translation, paths in any case")
        << QByteArray("\\VarFileInfo\\Translation=0407 04b0 0409 04E4\n"
                      "\\StringFileInfo\\040904E4\\FileVersion=2.2.0.0\n"
                      "\\stringfileinfo\\040704B0\\fileversion=2.2.0.0 (de)\n")
        << "2.2.0.0 (de)";
    // With no pair to select a block, the FileVersion that is there isn't used. The result is an
    // empty text, not a failure.
    QTest::newRow("no translation list")
        << QByteArray("\\StringFileInfo\\040904E4\\FileVersion=2.2.0.0\n") << "";
    QTest::newRow("no FileVersion in the table")
        << QByteArray("\\VarFileInfo\\Translation=0409 04E4\n"
                      "\\StringFileInfo\\040904E4\\ProductVersion=2.2.0.0\n")
        << "";
    QTest::newRow("nothing at all") << QByteArray() << "";
  }
  void versionTextFromVersionInformation() {
    QFETCH(QByteArray, Text);
    QFETCH(QString, FileVersion);
    const TVersionInfo info = TVersionInfo::FromText(Text.toStdString(), "/opt/zelvane/Zelvane");
    QCOMPARE(QString::fromStdString(info.FileVersion()), FileVersion);
  }

  // Malformed text differs from missing entries: those give an empty version, while each of these
  // rows must throw.
  void unreadableVersionInformationFails_data() {
    QTest::addColumn<QByteArray>("Text");
    QTest::newRow("line without a value") << QByteArray("\\VarFileInfo\\Translation\n");
    QTest::newRow("language without code page") << QByteArray("\\VarFileInfo\\Translation=0409\n");
    QTest::newRow("not hexadecimal") << QByteArray("\\VarFileInfo\\Translation=0409 04G4\n");
  }
  void unreadableVersionInformationFails() {
    QFETCH(QByteArray, Text);
    try {
      // FromText itself has to throw; the result is dropped and FileVersion never asked for. The
      // path given here comes back in the message.
      TVersionInfo::FromText(Text.toStdString(), "/opt/zelvane/Zelvane");
      QFAIL("read without failure");
    } catch (const std::runtime_error& error) {
      QCOMPARE(QString::fromLatin1(error.what()),
               QStringLiteral("Cannot retrieve Version Information for /opt/zelvane/Zelvane"));
    }
  }

  void centredPlace_data() {
    QTest::addColumn<QRect>("Owner");
    QTest::addColumn<QPoint>("Place");
    // Half the spare room is added to the owner's corner: 200 + (907 - 349) / 2 = 479 and 100 +
    // (212 - 160) / 2 = 126.
    QTest::newRow("centred") << QRect(200, 100, 907, 212) << QPoint(479, 126);
    // The owner is smaller than the window, so the spare room is negative: -49 / 2 gives -24 and
    // -59 / 2 gives -29, hence 76 and 71. Rounding down would give 75 and 70.
    QTest::newRow("odd halves toward zero, above") << QRect(100, 100, 300, 101) << QPoint(76, 71);
    QTest::newRow("odd halves") << QRect(0, 0, 908, 213) << QPoint(279, 26);
    // The sums come to 10 - 74 = -64 and 5 - 30 = -25; both are raised to 0.
    QTest::newRow("never left of or above 0") << QRect(10, 5, 200, 100) << QPoint(0, 0);
  }
  void centredPlace() {
    QFETCH(QRect, Owner);
    QFETCH(QPoint, Place);
    QCOMPARE(CentredPlace(Owner, QSize(349, 160)), Place);
  }

  void centredTheFirstTimeThenWhereTheUserLeftIt() {
    owner_->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_));
    // Both sizes include the window frames, which exist only once the windows are exposed; hence
    // the waits above.
    QCOMPARE(about_->pos(),
             CentredPlace(owner_->frameGeometry(), about_->frameGeometry().size()));

    about_->move(33, 44);
    about_->close();
    // Moving the owner as well tells a remembered place from one centred anew.
    owner_->move(300, 300);
    about_->show();
    QCOMPARE(about_->pos(), QPoint(33, 44));
  }

  void onlyCloseButtonItsAcceleratorAndCloseBoxClose() {
    auto* close = about_->findChild<QPushButton*>("BitBtn1");
    QCOMPARE(close->text(), zelvane::qt::DesignText(zelvane::design::AboutCloseButton.Caption));
    QVERIFY(!close->icon().isNull());
    // Return must reach the button through its focus, not because it is the dialog's default
    // button.
    QVERIFY(!close->isDefault());

    QVERIFY(ShowAndActivate());
    QCOMPARE(QApplication::focusWidget(), close);
    // A QDialog by default closes on Escape; this one has to stay open.
    QTest::keyClick(about_, Qt::Key_Escape);
    QVERIFY(about_->isVisible());
    // The accelerator presses the button visibly and clicks it a moment later.
    QTest::keyClick(about_, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!about_->isVisible());
    QCOMPARE(about_->result(), int(QDialog::Rejected));

    QVERIFY(ShowAndActivate());
    about_->close();
    QVERIFY(!about_->isVisible());
  }

  void returnAndEnterPressTheFocusedCloseButton_data() {
    QTest::addColumn<int>("Key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }
  void returnAndEnterPressTheFocusedCloseButton() {
    QFETCH(int, Key);
    auto* close = about_->findChild<QPushButton*>("BitBtn1");
    // The count catches a key press that is handled twice, which the window's closing alone
    // wouldn't show.
    QSignalSpy clicked(close, &QPushButton::clicked);
    QVERIFY(ShowAndActivate());
    QTest::keyClick(close, Qt::Key(Key));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!about_->isVisible());
  }

  void everyControlStandsWhereTheDesignPutsItWithItsText_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QRect>("Place");
    QTest::addColumn<int>("Size");
    // A control without a text gets an empty string here, and the test then skips the comparison
    // of texts. The size kind travels as an int and is cast back there.
    for (const auto& control : zelvane::testing::DesignedAboutControls())
      QTest::newRow(control.Name.c_str())
          << QString::fromStdString(control.Name)
          << (control.Text ? QString::fromStdString(*control.Text) : QString())
          << zelvane::qt::DesignRect(control.Place) << int(control.Size);
  }
  void everyControlStandsWhereTheDesignPutsItWithItsText() {
    QFETCH(QString, Name);
    QFETCH(QString, Text);
    QFETCH(QRect, Place);
    QFETCH(int, Size);
    using zelvane::testing::EDesignedSize;
    const QWidget* control = about_->findChild<QWidget*>(Name);
    QVERIFY(control != nullptr);
    const QRect place = control->geometry();
    QCOMPARE(place.topLeft(), Place.topLeft());
    // The position is compared for every control. A control sized by its text is held to nothing
    // more, an exact one to height and width, and the remaining kind to its height.
    if (EDesignedSize(Size) != EDesignedSize::OfItsText) QCOMPARE(place.height(), Place.height());
    if (EDesignedSize(Size) == EDesignedSize::Exact) QCOMPARE(place.width(), Place.width());
    if (!Text.isEmpty()) QCOMPARE(control->property("text").toString(), Text);
  }

  void isOfTheDesignsFixedSize() {
    const QSize designed(zelvane::design::AboutClientSize.Width,
                         zelvane::design::AboutClientSize.Height);
    QCOMPARE(about_->size(), designed);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(about_->minimumSize(), designed);
    QCOMPARE(about_->maximumSize(), designed);
    QCOMPARE(about_->windowTitle(), zelvane::qt::DesignText(zelvane::design::AboutTitle));
  }

  void pictureAtItsOwnSize() {
    auto* image = about_->findChild<QLabel*>("Image1");
    QCOMPARE(image->geometry(), zelvane::qt::DesignRect(zelvane::design::AboutPicture.Place));
    QCOMPARE(image->pixmap().size(), QSize(190, 70));
  }

  void linkOpensMailtoAndItsText() {
    auto* link = about_->findChild<TASLink*>("ASLink1");
    QCOMPARE(link->Text(), QStringLiteral(ZELVANE_CONTACT_EMAIL));
    // Qt calls the slot by its name, so renaming OpenMailLink means changing this string too.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "OpenMailLink");
    QTest::mouseClick(link, Qt::LeftButton);

    // A link without a text must open nothing, so its click may add no second entry to opened_.
    TASLink empty;
    empty.resize(20, 20);
    QTest::mouseClick(&empty, Qt::LeftButton);
    // Removed before the comparison below: a failed QCOMPARE leaves the function at once and would
    // leave the handler pointing at this object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

    QCOMPARE(opened_, QStringList{QStringLiteral("mailto:" ZELVANE_CONTACT_EMAIL)});
  }

  void linkLooksTheSameUnderTheMouse() {
    auto* link = about_->findChild<TASLink*>("ASLink1");
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(ShowAndActivate());
    const QImage outside = link->grab().toImage();
    // The event is sent straight to the link, so the result doesn't hang on where the real pointer
    // is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(link, &enter);
    const QImage inside = link->grab().toImage();
    QCOMPARE(inside, outside);
    // Two blank pictures would be equal too; finding blue shows that the text was really drawn.
    QVERIFY2(CountPixels(outside, QColor(Qt::blue)) > 0, "the text is blue");
  }

 private:
  // Returns the outcome instead of verifying it here, because a failed QVERIFY leaves only the
  // function it stands in.
  bool ShowAndActivate() {
    about_->show();
    about_->activateWindow();
    return QTest::qWaitForWindowActive(about_);
  }
  // Counts exact matches only; pixels blended at the edges of letters don't count.
  static int CountPixels(const QImage& Image, const QColor& Color) {
    int count = 0;
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x) count += Image.pixelColor(x, y) == Color;
    return count;
  }

  std::unique_ptr<QWidget> owner_;
  // Owned by owner_.
  TfrmAbout* about_ = nullptr;
  QStringList opened_;
};

int main(int argc, char** argv) {
  // Comes before the application object, since Qt settles its scaling when that is created.
  zelvane::qt::DisableHighDpiScaling();
  TRecordingDialogs dialogs;
  zelvane::qt::TApplication application(argc, argv, dialogs);
  TAboutWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "about_window_test.moc"
