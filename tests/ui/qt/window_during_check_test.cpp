// The main window while a long check runs on a node file large enough to be read by several
// threads: the check is held half way, as a slow disk would hold it, while the test looks at
// the window, clicks and types into it, and ends the check in each of the ways a user can.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "fake_boundary_reader.h"
#include "form_style.h"
#include "frmAboutUnit.h"
#include "frmCompareBoundariesUnit.h"
#include "progress_gate.h"
#include "recording_dialogs.h"
#include "zelvane_application.h"

using zelvane::qt::DesignText;
using zelvane::qt::TfrmAbout;
using zelvane::qt::TfrmCompareBoundaries;
using zelvane::testing::FakeReader;
using zelvane::testing::FakeReaderRecord;
using zelvane::testing::ResetFakeReader;
using zelvane::testing::TFakeReaderSetup;
using zelvane::testing::TProgressGate;
using zelvane::testing::TRecordingDialogs;

namespace {

constexpr int Nodes = 1000;

// About 12 MB of complete blocks in the 2-D layout: every pressure 1, every concentration 0.5.
QByteArray LargeNodeFile() {
  QByteArray line = QByteArray(31, ' ') + QByteArray("1.000000E+00").rightJustified(15) +
                    QByteArray("5.000000E-01").rightJustified(15) + '\n';
  QByteArray block;
  for (int node = 0; node < Nodes; ++node) block += line;
  QByteArray text = "##\n##\n##\n## 2-D mesh\n";
  for (int step = 1; text.size() < (12 << 20); ++step)
    text += "## TIME STEP" + QByteArray::number(step).rightJustified(9) + '\n' + block;
  return text;
}

TFakeReaderSetup LargeRunSetup() {
  TFakeReaderSetup setup;
  setup.NodeCount = Nodes;
  setup.PresNodes = {{0, 1.0078125, 0.0}};
  setup.ConcNodes = {{Nodes - 1, 0.5}};
  return setup;
}

// Counts the paint events a control receives.
class TPaintCounter final : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

enum class EEnding { ItsOwnEnd, CancelButton, EscInTheProgressWindow, EscInTheMainWindow, Closing };

}  // namespace

Q_DECLARE_METATYPE(EEnding)

class TWindowDuringCheckTest : public QObject {
  Q_OBJECT

 public:
  explicit TWindowDuringCheckTest(TRecordingDialogs& Dialogs) : Dialogs_(Dialogs) {}

 private Q_SLOTS:
  void initTestCase() {
    // The window closed during a check is shown again by the next test.
    QApplication::setQuitOnLastWindowClosed(false);
    QFile file(dir_.filePath(QStringLiteral("large.nod")));
    const QByteArray content = LargeNodeFile();
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
      qFatal("cannot write the node file");
  }

  void init() {
    savedDirectory_ = std::filesystem::current_path();
    gate_ = std::make_unique<TProgressGate>();
    ResetFakeReader(LargeRunSetup());
    window_ = std::make_unique<TfrmCompareBoundaries>(Dialogs_, [] { return '.'; });
    window_->UseBoundaryReader(FakeReader());
    window_->CheckOptions().NodeFile.Progress = [this](uint64_t Read, uint64_t Size) {
      gate_->Hold(Read, Size);
    };
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    for (QLineEdit* field : window_->findChildren<QLineEdit*>())
      field->setText(QStringLiteral("before"));
  }
  void cleanup() {
    gate_->Release();
    window_.reset();
    std::filesystem::current_path(savedDirectory_);
  }

  void longCheckKeepsTheWindowAliveUntilItEnds_data() {
    QTest::addColumn<EEnding>("Ending");
    QTest::newRow("left to its end") << EEnding::ItsOwnEnd;
    QTest::newRow("the Cancel button") << EEnding::CancelButton;
    QTest::newRow("Esc in the progress window") << EEnding::EscInTheProgressWindow;
    QTest::newRow("Esc in the main window") << EEnding::EscInTheMainWindow;
    QTest::newRow("the main window closed") << EEnding::Closing;
  }
  void longCheckKeepsTheWindowAliveUntilItEnds() {
    QFETCH(EEnding, Ending);
    TfrmAbout about(window_.get());
    window_->SetAboutWindow(&about);
    Dialogs_.Reset({TRecordingDialogs::Accept(dir_.filePath(QStringLiteral("large.inp"))),
                    TRecordingDialogs::Accept()});
    bool lookedAt = false;
    // A timer, not a queued call: it fires in the event loop the window runs during the check.
    QTimer::singleShot(1, window_.get(), [&] {
      WhileTheCheckIsHeld(Ending);
      lookedAt = true;
      gate_->Release();
    });
    SelectFiles();

    QVERIFY(lookedAt);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Zelvane large.inp large.nod"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(window_->findChild<QProgressDialog*>() == nullptr);
    QVERIFY2(Dialogs_.Boxes.empty(), qPrintable(Dialogs_.Events.join(", ")));
    QVERIFY(std::any_of(FakeReaderRecord().Calls.begin(), FakeReaderRecord().Calls.end(),
                        [](const std::string& call) { return call.starts_with("ReadInputFile "); }));
    QCOMPARE(window_->isVisible(), Ending != EEnding::Closing);
    const QString first = window_->findChild<QLineEdit*>(QStringLiteral("edMaxPres"))->text();
    if (Ending == EEnding::ItsOwnEnd) {
      QCOMPARE(first, QStringLiteral("0.00778210116731518"));
    } else {
      for (QLineEdit* field : window_->findChildren<QLineEdit*>())
        QCOMPARE(field->text(), QStringLiteral("before"));
    }

    // What was clicked and typed during the check stays undone.
    QTest::qWait(100);
    QCOMPARE(Dialogs_.Events,
             QStringList({"dialog " + DesignText(zelvane::design::InputFileDialog.Title),
                          "dialog " + DesignText(zelvane::design::NodeFileDialog.Title)}));
    QVERIFY(!about.isVisible());
    QVERIFY(!window_->findChild<QCheckBox*>(QStringLiteral("cbInputValuesOnly"))->isChecked());
    QVERIFY(!window_->findChild<QLineEdit*>(QStringLiteral("edMinConc"))->text().contains(u'x'));
  }

 private:
  // Runs inside the window's wait for the check, once the check is held half way.
  void WhileTheCheckIsHeld(EEnding Ending) {
    QTRY_VERIFY(gate_->Held());
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // The window repaints.
    QLineEdit* field = window_->findChild<QLineEdit*>(QStringLiteral("edMinConc"));
    TPaintCounter paints;
    field->installEventFilter(&paints);
    field->update();
    QTRY_VERIFY(paints.Paints > 0);
    field->removeEventFilter(&paints);

    // Clicks and keys meant for it are dropped.
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("btnAbout")), Qt::LeftButton);
    QTest::mouseClick(window_->findChild<QCheckBox*>(QStringLiteral("cbInputValuesOnly")),
                      Qt::LeftButton);
    QTest::keyClicks(field, QStringLiteral("xx"));
    QTest::keyClick(window_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::Key_Return);

    // After a moment the progress window shows how much of the node file is read.
    QProgressDialog* progress = nullptr;
    QTRY_VERIFY((progress = window_->findChild<QProgressDialog*>()) != nullptr &&
                progress->isVisible());
    QTRY_VERIFY(progress->value() >= progress->maximum() / 2);
    QVERIFY(progress->value() < progress->maximum());
    QVERIFY(!progress->labelText().isEmpty());

    switch (Ending) {
      case EEnding::ItsOwnEnd:
        break;
      case EEnding::CancelButton:
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        break;
      case EEnding::EscInTheProgressWindow:
        QTest::keyClick(progress, Qt::Key_Escape);
        break;
      case EEnding::EscInTheMainWindow:
        QTest::keyClick(field, Qt::Key_Escape);
        break;
      case EEnding::Closing:
        window_->close();
        // Closed only once the check has ended.
        QVERIFY(window_->isVisible());
        break;
    }
  }

  // Presses "Select Files" and lets its handler run to its end.
  void SelectFiles() {
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(window_.get(), QEvent::MetaCall);
  }

  TRecordingDialogs& Dialogs_;
  QTemporaryDir dir_;
  std::filesystem::path savedDirectory_;
  std::unique_ptr<TProgressGate> gate_;
  std::unique_ptr<TfrmCompareBoundaries> window_;
};

int main(int argc, char** argv) {
  zelvane::qt::DisableHighDpiScaling();
  TRecordingDialogs dialogs;
  zelvane::qt::TApplication application(argc, argv, dialogs);
  TWindowDuringCheckTest test(dialogs);
  return QTest::qExec(&test, argc, argv);
}

#include "window_during_check_test.moc"
