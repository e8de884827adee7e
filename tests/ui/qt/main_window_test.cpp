// The main window driven as a user would: its dialogs answered by TRecordingDialogs, its
// checks run against the stand-in reader library.
#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>

#include "check_errors.h"
#include "designed_controls.h"
#include "fake_boundary_reader.h"
#include "form_style.h"
#include "frmAboutUnit.h"
#include "frmCompareBoundariesUnit.h"
#include "recording_dialogs.h"
#include "user_dialogs.h"
#include "window_design.h"
#include "zelvane_application.h"

using zelvane::qt::DesignRect;
using zelvane::qt::DesignText;
using zelvane::qt::TfrmAbout;
using zelvane::qt::TfrmCompareBoundaries;
using zelvane::TSpecConcNode;
using zelvane::TSpecPresNode;
using zelvane::testing::DesignedControls;
using zelvane::testing::EDesignedSize;
using zelvane::testing::FakeReader;
using zelvane::testing::FakeReaderRecord;
using zelvane::testing::ResetFakeReader;
using zelvane::testing::TFakeReaderSetup;
using zelvane::testing::TRecordingDialogs;

namespace {

namespace design = zelvane::design;

// The fields row by row, each row in the order the window fills it.
QStringList FieldNames() {
  // Rows outside, columns inside: edMaxPres and the rest of its row come first. The expected texts
  // of the tests follow this order, so changing the loops changes what each position in them
  // means.
  QStringList names;
  for (std::size_t row = 0; row < design::FieldRows.size(); ++row)
    for (std::size_t column = 0; column < design::FieldColumns.size(); ++column)
      names << QString::fromStdString(design::FieldName(row, column));
  return names;
}

// These constants are built before main runs, so DesignText has to work without an application
// object.
const QString MainTitle = DesignText(design::MainTitle);
const QString InputDialogTitle = DesignText(design::InputFileDialog.Title);
const QString NodeDialogTitle = DesignText(design::NodeFileDialog.Title);

// Keeps the design's order, because a dialog's FilterIndex counts into this list.
QStringList FilterTexts(const design::TFileDialog& Dialog) {
  QStringList texts;
  for (const design::TFileFilter& filter : Dialog.Filters) texts << DesignText(filter.Description);
  return texts;
}

// A node file in the 2-D layout with one complete time step: one (pressure, concentration)
// pair of number fields per node.
QByteArray NodeFile(const std::vector<std::pair<const char*, const char*>>& Nodes) {
  // Each node line is 31 blanks and two fields of 15 characters. rightJustified pads a short
  // number but doesn't cut a long one, which would push what follows to the right.
  QByteArray text = "##\n##\n##\n## 2-D mesh\n## TIME STEP        1\n";
  for (const auto& [pressure, concentration] : Nodes)
    text += QByteArray(31, ' ') + QByteArray(pressure).rightJustified(15) +
            QByteArray(concentration).rightJustified(15) + '\n';
  return text;
}

// Two nodes, both lists with an entry at each.
TFakeReaderSetup TwoListsSetup() {
  // Against TwoNodes below, node 0 differs in both lists and node 1 agrees in both. Each maximum
  // therefore falls on node 0 and each minimum, a difference of 0, on node 1.
  TFakeReaderSetup setup;
  setup.NodeCount = 2;
  setup.PresNodes = {TSpecPresNode{0, 1.0078125, 0.0}, TSpecPresNode{1, 100.0, 0.0}};
  setup.ConcNodes = {TSpecConcNode{0, 1.5}, TSpecConcNode{1, 0.5}};
  return setup;
}
const QByteArray TwoNodes = NodeFile({{"1.000000E+00", "1.000000E+00"}, {"1.000000E+02", "5.000000E-01"}});

}  // namespace

// Lets a setup travel as a column of a QTest table. The macro has to stand outside any namespace
// and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(zelvane::testing::TFakeReaderSetup)

class TMainWindowTest : public QObject {
  Q_OBJECT

 public:
  // Keeps a reference only: the dialogs must outlive this object, and main shares the same ones
  // with the application.
  explicit TMainWindowTest(TRecordingDialogs& Dialogs) : Dialogs_(Dialogs) {}

 private Q_SLOTS:
  // Runs before each test function and each table row, so every one begins with a new window, an
  // empty script of answers and "." as separator. The working directory belongs to the whole
  // process and is noted here for cleanup to restore.
  void init() {
    savedDirectory_ = std::filesystem::current_path();
    Dialogs_.Reset();
    ResetFakeReader({});
    separator_ = '.';
    // The function reads separator_ at each call, so a test changes the setting by assigning the
    // member, without building a new window.
    window_ = std::make_unique<TfrmCompareBoundaries>(Dialogs_, [this] { return separator_; });
    window_->UseBoundaryReader(FakeReader());
  }
  void cleanup() {
    // The window goes before the directory is restored, so nothing it still does can change the
    // directory afterwards.
    window_.reset();
    std::filesystem::current_path(savedDirectory_);
  }

  void cancelInEitherDialogChangesNothing_data() {
    QTest::addColumn<bool>("CancelAtInput");
    QTest::newRow("input dialog") << true;
    QTest::newRow("node dialog") << false;
  }
  void cancelInEitherDialogChangesNothing() {
    QFETCH(bool, CancelAtInput);
    // Marks a field, so that a run which cleared or refilled the fields would show in the
    // comparison.
    Field("edMinConcDigits")->setText(QStringLiteral("typed"));
    const QStringList before = FieldTexts();
    // The answers are used in order: cancelling at the input dialog needs one, cancelling at the
    // node dialog an accepted input file first. That gives the one or two events expected below.
    Dialogs_.Reset(CancelAtInput ? std::vector{TRecordingDialogs::Cancel()}
                                 : std::vector{TRecordingDialogs::Accept(Path("model.inp")),
                                               TRecordingDialogs::Cancel()});
    SelectFiles();

    QCOMPARE(int(Dialogs_.Events.size()), CancelAtInput ? 1 : 2);
    QCOMPARE(window_->windowTitle(), MainTitle);
    QCOMPARE(FieldTexts(), before);
    // No check started: the input file's lists were never read.
    QVERIFY(std::none_of(FakeReaderRecord().Calls.begin(), FakeReaderRecord().Calls.end(),
                         [](const std::string& call) { return call.starts_with("ReadInputFile "); }));
    QVERIFY(Dialogs_.Boxes.empty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void dialogsAskForInputThenProposedNodeFile_data() {
    QTest::addColumn<QString>("Input");
    QTest::addColumn<QStringList>("Present");
    QTest::addColumn<QString>("Proposed");
    QTest::newRow("extension replaced") << "model.inp" << QStringList() << "model.nod";
    // Only the text after the last dot is replaced; the earlier dot stays part of the name.
    QTest::newRow("from the last dot") << "a.b.inp" << QStringList() << "a.b.nod";
    // The dot belongs to the folder, so the file has no extension and ".nod" is added. Looking for
    // the last dot in the whole path would give "runs.nod".
    QTest::newRow("no extension, dotted folder")
        << "runs.old/model" << QStringList() << "runs.old/model.nod";
    // CASE.NOD exists, so its spelling is proposed instead of CASE.nod, which a file system that
    // tells letter cases apart wouldn't find.
    QTest::newRow("the only name in another letter case")
        << "CASE.INP" << QStringList({"CASE.NOD"}) << "CASE.NOD";
    // Either file could be meant, so neither is taken and the plain replacement stands, though no
    // file has that name.
    QTest::newRow("no guess between two letter cases")
        << "two.inp" << QStringList({"TWO.NOD", "Two.Nod"}) << "two.nod";
  }
  void dialogsAskForInputThenProposedNodeFile() {
    QFETCH(QString, Input);
    QFETCH(QStringList, Present);
    QFETCH(QString, Proposed);
#ifdef Q_OS_WIN
    if (!Present.isEmpty()) QSKIP("Windows file names are the same in any letter case");
#endif
    for (const QString& name : Present) Write(name, TwoNodes);
    // Cancelling the second dialog is enough here: the proposal has been recorded and no check
    // needs to run. The input file is never written, as the dialogs only pass its name on.
    Dialogs_.Reset({TRecordingDialogs::Accept(Path(Input)), TRecordingDialogs::Cancel()});
    SelectFiles();

    // Has to come before the indexing below; a failed comparison leaves the function.
    QCOMPARE(Dialogs_.DialogsShown.size(), std::size_t(2));
    const auto& input = Dialogs_.DialogsShown[0];
    QCOMPARE(input.Title, InputDialogTitle);
    QCOMPARE(input.Filters, FilterTexts(design::InputFileDialog));
    QCOMPARE(input.FilterIndex, 0);
    QCOMPARE(input.FileName, QString());
    const auto& node = Dialogs_.DialogsShown[1];
    QCOMPARE(node.Title, NodeDialogTitle);
    QCOMPARE(node.Filters, FilterTexts(design::NodeFileDialog));
    QCOMPARE(node.FilterIndex, 0);
    QCOMPARE(node.FileName, Path(Proposed));
  }

  // Two rounds on the same window: the first accepts both files with filter 1, the second cancels
  // at once, so only its input dialog is recorded. That dialog has to open with the file and
  // filter of the first round.
  void dialogsKeepTheirLastFileAndFilter() {
    Write("model.nod", TwoNodes);
    ResetFakeReader(TwoListsSetup());
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp"), 1),
                    TRecordingDialogs::Accept(Path("model.nod"), 1)});
    SelectFiles();
    Dialogs_.Reset({TRecordingDialogs::Cancel()});
    SelectFiles();

    QCOMPARE(Dialogs_.DialogsShown.size(), std::size_t(1));
    QCOMPARE(Dialogs_.DialogsShown[0].FileName, Path("model.inp"));
    QCOMPARE(Dialogs_.DialogsShown[0].FilterIndex, 1);
  }

  void completedRunFillsTheFieldsInOrder_data() {
    QTest::addColumn<TFakeReaderSetup>("Setup");
    QTest::addColumn<QStringList>("Texts");
    // A relative difference is taken over the mean of the two values. Pressure at node 0:
    // 1.0078125 - 1 = 0.0078125, over 1.00390625, gives 0.00778210116731518. Concentration: 1.5 -
    // 1 = 0.5, over 1.25, gives 0.4. Nodes are shown counted from 1, so node 0 appears as "1". The
    // last field of a row stays blank when the difference is 0.
    QTest::newRow("both lists compared")
        << TwoListsSetup()
        << QStringList{"0.00778210116731518", "1", "1.0078125", "1", "3",
                       "0", "2", "100", "100", "",
                       "0.4", "1", "1.5", "1", "1",
                       "0", "2", "0.5", "0.5", ""};
    TFakeReaderSetup nothingCompared;
    nothingCompared.NodeCount = 2;
    nothingCompared.ConcNodes = {TSpecConcNode{-1, 5.0}};
    QStringList startValues;
    // With nothing compared, the four rows show these start values, not blanks: the index starts
    // at 1 and the last field is empty.
    for (int row = 0; row < 4; ++row) startValues << "0" << "1" << "0" << "0" << "";
    QTest::newRow("empty list and an entry that takes no part") << nothingCompared << startValues;
  }
  void completedRunFillsTheFieldsInOrder() {
    QFETCH(TFakeReaderSetup, Setup);
    QFETCH(QStringList, Texts);
    Write("model.nod", TwoNodes);
    ResetFakeReader(Setup);
    QStringList filled;
    for (const QString& name : FieldNames()) {
      QLineEdit* field = Field(name);
      // textChanged comes only when a text really changes. The "x" makes sure that even a field
      // filled with an empty text reports it; connecting afterwards keeps this first change out of
      // the list.
      field->setText(QStringLiteral("x"));
      connect(field, &QLineEdit::textChanged, this, [&filled, name] { filled << name; });
    }
    // The second Accept names no file and so takes the one the window proposes, model.nod.
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();

    QVERIFY2(Dialogs_.Boxes.empty(), qPrintable(Dialogs_.Events.join(", ")));
    QCOMPARE(FieldTexts(), Texts);
    // Equal lists mean that each field changed exactly once and in this order; clearing the fields
    // before filling them would add entries and fail.
    QCOMPARE(filled, FieldNames());
    QCOMPARE(window_->windowTitle(), QStringLiteral("Zelvane model.inp model.nod"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // The code is shown as it comes from the reader, sign included.
  void readerErrorBeepsAndShowsTheCode_data() {
    QTest::addColumn<int>("Code");
    QTest::addColumn<QString>("Text");
    QTest::newRow("3") << 3 << "Error 3";
    QTest::newRow("-1") << -1 << "Error -1";
  }
  void readerErrorBeepsAndShowsTheCode() {
    QFETCH(int, Code);
    QFETCH(QString, Text);
    Field("edMaxPresIndex")->setText(QStringLiteral("typed"));
    const QStringList before = FieldTexts();
    TFakeReaderSetup setup = TwoListsSetup();
    setup.ErrorCode = Code;
    ResetFakeReader(setup);
    QString captionDuringBox;
    // other.nod is never written. The expected box is still the reader's error, so that error has
    // to end the check before the missing node file is noticed.
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("other.inp")), TRecordingDialogs::Accept()});
    // Reads the title while the box is still open, since the window has to name the new files by
    // then and not just after the box has closed.
    Dialogs_.WhileBoxIsUp = [&] { captionDuringBox = window_->windowTitle(); };
    SelectFiles();

    // The first two events are the file dialogs; mid(2) leaves what the check itself caused.
    QCOMPARE(Dialogs_.Events.mid(2), QStringList({"beep", "box " + Text}));
    const auto& box = Dialogs_.Boxes.at(0);
    QCOMPARE(box.Box.Icon, QMessageBox::NoIcon);
    QCOMPARE(box.Box.Caption, zelvane::qt::ApplicationTitle());
    QVERIFY2(box.BusyCursor, "the normal cursor comes back after the box is closed");
    QCOMPARE(captionDuringBox, QStringLiteral("Zelvane other.inp other.nod"));
    // A reader error leaves the earlier texts alone, the typed one among them.
    QCOMPARE(FieldTexts(), before);
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void modelRunThatEndedOnAnErrorFillsTheFieldsThenWarns() {
    // The time step before the message is complete, so there is a result to show as well as an
    // error to warn of.
    Write("model.nod", TwoNodes + "## +------------------------------------------+\n"
                                  "## |   RUN TERMINATED DUE TO ERROR   |\n");
    ResetFakeReader(TwoListsSetup());
    QStringList fieldsAtBox;
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    // Taken while the box is up, to prove that the fields were filled before the warning and not
    // after it.
    Dialogs_.WhileBoxIsUp = [&] { fieldsAtBox = FieldTexts(); };
    SelectFiles();

    QCOMPARE(Dialogs_.Events.mid(2),
             QStringList({"box The model's run ended in an error. The results cover only the "
                          "time steps it printed, up to time step 1."}));
    const auto& box = Dialogs_.Boxes.at(0);
    QCOMPARE(box.Box.Icon, QMessageBox::Warning);
    QCOMPARE(box.Box.Caption, zelvane::qt::ApplicationTitle());
    QCOMPARE(fieldsAtBox.first(), QStringLiteral("0.00778210116731518"));
    // The reverse of a reader error's box, which shows while the cursor is still busy.
    QVERIFY2(!box.BusyCursor, "the check is over when the warning shows");
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // A node file with one of the two nodes says nothing about the run: the fields are filled
  // as the check left them, and a box says why nothing was compared.
  void nodeFileThatComparesNothingFillsTheFieldsThenWarns() {
    // One node line against the setup's NodeCount of 2 gives the "1 of the input file's 2" in the
    // box.
    Write("model.nod", NodeFile({{"1.000000E+00", "1.000000E+00"}}));
    ResetFakeReader(TwoListsSetup());
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();

    QCOMPARE(Dialogs_.Events.mid(2),
             QStringList({"box Nothing was compared: no time step is complete (the fullest "
                          "holds 1 of the input file's 2 node lines)."}));
    const auto& box = Dialogs_.Boxes.at(0);
    QCOMPARE(box.Box.Icon, QMessageBox::Warning);
    QVERIFY2(!box.BusyCursor, "the check is over when the warning shows");
  }

  void filledFieldsShowTheStartOfTheirText() {
    Write("model.nod", NodeFile({{"-1.234567890123450E-04", "1.0E+00"}}));
    TFakeReaderSetup setup;
    setup.NodeCount = 1;
    setup.PresNodes = {TSpecPresNode{0, -0.000123456789012345, 0.0}};
    ResetFakeReader(setup);
    // setText leaves the cursor at the end of the text, where a narrow field shows only the tail
    // of a long number. The window therefore has to move the cursor back after filling.
    for (const QString& name : FieldNames()) Field(name)->setCursorPosition(0);
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();

    QCOMPARE(Field("edMaxPresSpecified")->text(), QStringLiteral("-0.000123456789012345"));
    for (const QString& name : FieldNames())
      QVERIFY2(Field(name)->cursorPosition() == 0, qPrintable(name));
  }

  // Only one action may be under way: clicks that arrive while a file dialog is open are dropped,
  // not kept for later.
  void clicksDuringACheckOrItsDialogsDoNothing() {
    Write("model.nod", TwoNodes);
    ResetFakeReader(TwoListsSetup());
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    // The clicks queued meanwhile arrive inside the dialog's own event loop.
    Dialogs_.WhileDialogIsUp = [this] {
      window_->Button1Click();
      window_->btnAboutClick();
    };
    SelectFiles();

    QCOMPARE(Dialogs_.Events,
             QStringList({"dialog " + InputDialogTitle, "dialog " + NodeDialogTitle}));
    // Exactly one reading of the input file shows that neither of the nested clicks started a
    // second check.
    QCOMPARE(std::count_if(FakeReaderRecord().Calls.begin(), FakeReaderRecord().Calls.end(),
                           [](const std::string& call) { return call.starts_with("ReadInputFile "); }),
             1);
    QCOMPARE(FieldTexts().first(), QStringLiteral("0.00778210116731518"));

    // Nor over a modal window; once it is gone the button works again.
    QDialog modal;
    // A modal dialog opened with show() returns at once, so the test can go on clicking while the
    // dialog still blocks the window.
    modal.setModal(true);
    modal.show();
    Dialogs_.Reset();
    window_->Button1Click();
    QVERIFY(Dialogs_.Events.isEmpty());
    modal.hide();
    // With no answer in the script the dialog counts as cancelled, which is why a single event
    // follows.
    window_->Button1Click();
    QCOMPARE(Dialogs_.Events, QStringList({"dialog " + InputDialogTitle}));
  }

  void returnAndEnterPressTheFocusedButton_data() {
    QTest::addColumn<int>("Key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }
  void returnAndEnterPressTheFocusedButton() {
    QFETCH(int, Key);
    Dialogs_.Reset();
    QTest::keyClick(window_->findChild<QPushButton*>("Button1"), Qt::Key(Key));
    // The key press only queues the handler as a call on the window. Without this line it would
    // still be waiting when the events are compared.
    QCoreApplication::sendPostedEvents(window_.get(), QEvent::MetaCall);
    QCOMPARE(Dialogs_.Events, QStringList({"dialog " + InputDialogTitle}));
  }

  void readerErrorBoxCarriesTheLibrarysAccountAsDetails() {
    TFakeReaderSetup setup = TwoListsSetup();
    setup.ErrorCode = 3;
    // The reader's own account goes into the details; the text of the box stays the bare code.
    setup.LastError = "model.inp, line 6: Dataset 3: NUBC is missing";
    ResetFakeReader(setup);
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();
    const auto& box = Dialogs_.Boxes.at(0);
    QCOMPARE(box.Box.Text, QStringLiteral("Error 3"));
    QCOMPARE(box.Box.Details, QStringLiteral("model.inp, line 6: Dataset 3: NUBC is missing"));
  }

  void platformBoxShowsItsCaptionAndDetailsCentredOnTheScreen() {
    zelvane::qt::TPlatformDialogs dialogs;
    QRect geometry;
    QString details;
    int captionWidth = 0;
    // ShowMessage doesn't return until the box is closed, so the timer is started first and fires
    // inside the box's own event loop. It notes what is to be checked and then accepts the box, or
    // the test would wait for ever.
    QTimer::singleShot(100, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      geometry = box->frameGeometry();
      details = box->detailedText();
      captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
      box->accept();
    });
    dialogs.ShowMessage({QStringLiteral("Zelvane main window test"), QStringLiteral("Error 3"),
                         QMessageBox::NoIcon, QStringLiteral("where and why")});
    QCOMPARE(details, QStringLiteral("where and why"));
    // The text "Error 3" is far narrower than the caption, so a box sized by its text alone would
    // cut the caption off.
    QVERIFY2(geometry.width() > captionWidth + 100, qPrintable(QString::number(geometry.width())));
    const QPoint screenCentre = QApplication::primaryScreen()->geometry().center();
    // A distance of up to 2 pixels allows for the rounding of odd sizes.
    QVERIFY2((geometry.center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(geometry.center().x()).arg(geometry.center().y())));
  }

  void allFilesFilterListsNamesWithoutADot_data() {
    QTest::addColumn<int>("FilterIndex");
    QTest::addColumn<QStringList>("Patterns");
    QTest::newRow("Halvo input files") << 0 << QStringList{"*.inp"};
    // The pattern behind "*.*" has to become "*", because "*.*" demands a dot and would hide names
    // without one.
    QTest::newRow("All Files (*.*)") << 1 << QStringList{"*"};
  }
  void allFilesFilterListsNamesWithoutADot() {
    QFETCH(int, FilterIndex);
    QFETCH(QStringList, Patterns);
    zelvane::qt::TPlatformDialogs dialogs;
    zelvane::qt::TOpenDialog open;
    open.Title = InputDialogTitle;
    open.Filters = FilterTexts(design::InputFileDialog);
    open.FilterIndex = FilterIndex;
    open.FileName = Path("model.inp");
    QStringList shown;
    // Execute blocks as well, so the filter is read from within the dialog's loop. The file system
    // model is a child of Qt's own file dialog; a dialog of the platform would have none and shown
    // would stay empty.
    QTimer::singleShot(100, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      if (auto* model = dialog->findChild<QFileSystemModel*>()) shown = model->nameFilters();
      dialog->reject();
    });
    // The timer rejects the dialog, and Execute has to report that as false.
    QVERIFY(!dialogs.Execute(open, window_.get()));
    QCOMPARE(shown, Patterns);
  }

  void failureKeepsEarlierResultsAndGoesToTheErrorHandler() {
    Write("model.nod", TwoNodes);
    ResetFakeReader(TwoListsSetup());
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();
    // Real results from a good run, so the failure below has something to lose.
    const QStringList results = FieldTexts();
    QCOMPARE(results.first(), QStringLiteral("0.00778210116731518"));

    // The node file proposed for missing.inp does not exist.
    ResetFakeReader(TwoListsSetup());
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("missing.inp")), TRecordingDialogs::Accept()});
    SelectFiles();

    QCOMPARE(Dialogs_.Events.mid(2), QStringList({"box File not found."}));
    const auto& box = Dialogs_.Boxes.at(0);
    QCOMPARE(box.Box.Icon, QMessageBox::Critical);
    QCOMPARE(box.Box.Caption, zelvane::qt::ApplicationTitle());
    // A failure ends the busy state before its box, unlike a reader error, whose box appears while
    // the cursor is still busy.
    QVERIFY2(!box.BusyCursor, "the normal cursor is back before the box");
    QCOMPARE(FieldTexts(), results);
    // The title already names the files of the failed check while the fields still hold the
    // results of the one before.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Zelvane missing.inp missing.nod"));
    // The input file was read first; the failure came only when the node file was opened.
    QVERIFY(std::any_of(FakeReaderRecord().Calls.begin(), FakeReaderRecord().Calls.end(),
                        [](const std::string& call) { return call.starts_with("ReadInputFile "); }));

    // The window is usable again.
    TFakeReaderSetup nothingCompared;
    // Both lists are empty, so the first field goes back to "0". That differs from the earlier
    // result and shows that a new run really finished.
    nothingCompared.NodeCount = 2;
    ResetFakeReader(nothingCompared);
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();
    QVERIFY(Dialogs_.Boxes.empty());
    QCOMPARE(FieldTexts().first(), QStringLiteral("0"));
  }

  void decimalSeparatorOfTheSettingsAfterAChange() {
    // Number fields written with "," can only be read with "," as the separator.
    Write("model.nod", NodeFile({{"5,000000E-01", "1,000000E+00"}}));
    TFakeReaderSetup setup;
    setup.NodeCount = 1;
    setup.PresNodes = {TSpecPresNode{0, 0.5, 0.0}};
    ResetFakeReader(setup);
    separator_ = ',';
    QEvent localeChange(QEvent::LocaleChange);
    // Assigning separator_ alone stands for a changed setting; this event is what tells the window
    // of it.
    QApplication::sendEvent(window_.get(), &localeChange);
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();

    QVERIFY2(Dialogs_.Boxes.empty(), qPrintable(Dialogs_.Events.join(", ")));
    // The comma is used for showing numbers as well as for reading them.
    QCOMPARE(Field("edMaxPresSpecified")->text(), QStringLiteral("0,5"));
    QCOMPARE(Field("edMaxPresCalculated")->text(), QStringLiteral("0,5"));
  }

  void everyControlStandsWhereTheDesignPutsItWithItsText_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QRect>("Place");
    QTest::addColumn<int>("Size");
    // The text is taken without a test for its absence, so every entry of DesignedControls must
    // have one.
    for (const auto& control : DesignedControls())
      QTest::newRow(control.Name.c_str())
          << QString::fromStdString(control.Name) << QString::fromStdString(*control.Text)
          << DesignRect(control.Place) << int(control.Size);
  }
  void everyControlStandsWhereTheDesignPutsItWithItsText() {
    QFETCH(QString, Name);
    QFETCH(QString, Text);
    QFETCH(QRect, Place);
    QFETCH(int, Size);
    // The window is shown first, so that its layout has settled before places are read.
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const QWidget* control = window_->findChild<QWidget*>(Name);
    QVERIFY(control != nullptr);
    const QRect place = control->geometry();
    QCOMPARE(place.topLeft(), Place.topLeft());
    QCOMPARE(place.height(), Place.height());
    // An exact width has to match and a minimum width may be exceeded; for a control of any other
    // kind the width is left unchecked.
    if (EDesignedSize(Size) == EDesignedSize::Exact) QCOMPARE(place.width(), Place.width());
    if (EDesignedSize(Size) == EDesignedSize::AtLeastTheWidth)
      QVERIFY(place.width() >= Place.width());
    QCOMPARE(control->property("text").toString(), Text);
  }

  // The window is as large as the design, its frame included, and its client area as large
  // as the controls need at their design sizes.
  void windowHasTheDesignsOuterSize() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Tried repeatedly, because the window system may report the frame a little after the window
    // is exposed.
    QTRY_COMPARE(window_->frameGeometry().size(),
                 QSize(design::MainOuterSize.Width, design::MainOuterSize.Height));
    const QWidget* client = window_->findChild<QWidget*>("ClientArea");
    QVERIFY(client->minimumWidth() >= design::MainExtent.Width);
    QVERIFY(client->minimumHeight() >= design::MainExtent.Height);
  }

  void focusStartsOnSelectFilesAndGoesColumnByColumn() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QStringList expected;
    // Columns outside and rows inside, the other way round from FieldNames: the order of filling
    // and the order of focus differ on purpose, and both are tested.
    for (std::size_t column = 0; column < design::FieldColumns.size(); ++column)
      for (std::size_t row = 0; row < design::FieldRows.size(); ++row)
        expected << QString::fromStdString(design::FieldName(row, column));
    // The notes line, empty, takes no focus.
    expected = QStringList{"Button1"} + expected +
               QStringList{"cbInputValuesOnly", "btnAbout", "Button1"};

    QStringList visited{QApplication::focusWidget()->objectName()};
    // The starting control is already in the list, so one Tab fewer than the entries is sent. The
    // last one must come round to Button1 again.
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
  }

  void scrollBarsOnlyWhenTheWindowIsSmallerThanItsControls() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    auto* scroller = window_->findChild<QScrollArea*>();
    QVERIFY(scroller != nullptr);
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());

    window_->resize(500, 120);
    QApplication::processEvents();
    QVERIFY(scroller->horizontalScrollBar()->isVisible());
    QVERIFY(scroller->verticalScrollBar()->isVisible());
    // The controls keep their places when the window shrinks; the bars bring them into view. The
    // geometry is relative to the parent, so scrolling doesn't alter it.
    QCOMPARE(window_->findChild<QPushButton*>("Button1")->geometry(),
             DesignRect(design::SelectFilesButton.Place));
  }

  void aboutButtonShowsTheAboutWindowModally() {
    // Has to be a local variable here: it is destroyed before window_, and a QObject that goes
    // first takes itself off its parent's list of children.
    TfrmAbout about(window_.get());
    window_->SetAboutWindow(&about);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    bool shownModally = false;
    // Set before the click, because the modal window runs its own event loop and the timer fires
    // there. Pressing BitBtn1 ends that loop and lets the test go on.
    QTimer::singleShot(0, &about, [&] {
      shownModally = about.isVisible() && QApplication::activeModalWidget() == &about;
      about.findChild<QPushButton*>("BitBtn1")->click();
    });
    QTest::mouseClick(window_->findChild<QPushButton*>("btnAbout"), Qt::LeftButton);

    QVERIFY(shownModally);
    QVERIFY(!about.isVisible());
  }

  // The check box and the notes line share the free part of the bottom row: nothing else
  // moves, and the window keeps its size.
  void bottomRowKeepsItsPlacesAndTheWindowItsSize() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const QRect note = window_->findChild<QLabel*>("Label9")->geometry();
    const QRect about = window_->findChild<QPushButton*>("btnAbout")->geometry();
    QCOMPARE(about, DesignRect(design::AboutButton.Place));
    QCOMPARE(window_->findChild<QPushButton*>("Button1")->geometry(),
             DesignRect(design::SelectFilesButton.Place));
    for (const char* name : {"cbInputValuesOnly", "lblNotes"}) {
      const QRect place = window_->findChild<QWidget*>(name)->geometry();
      QVERIFY2(place.left() > note.right() && place.right() < about.left(), name);
      QVERIFY2(place.top() >= note.top() && place.bottom() <= note.bottom(), name);
    }
    QVERIFY(!window_->findChild<QWidget*>("cbInputValuesOnly")
                 ->geometry()
                 .intersects(window_->findChild<QWidget*>("lblNotes")->geometry()));
    // The client area is as large as the other controls need.
    const QWidget* client = window_->findChild<QWidget*>("ClientArea");
    QRect others;
    // Direct children only: the inner parts of a control have places relative to that control and
    // would distort the union.
    for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (control->objectName() != "cbInputValuesOnly" && control->objectName() != "lblNotes")
        others |= control->geometry();
    // QRect::right() and bottom() name the last pixel inside, so a width or height counted from 0
    // is one more.
    QCOMPARE(client->minimumSize(), QSize(others.right() + 1, others.bottom() + 1));
  }

  void notesLineTellsHowManyNotesAndOpensThemByClickOrKey() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    auto* line = window_->findChild<QLabel*>("lblNotes");
    QCOMPARE(line->text(), QString());
    // A run whose concentration list is empty leaves one note.
    Write("model.nod", TwoNodes);
    TFakeReaderSetup pressureOnly = TwoListsSetup();
    // The pressure list still has entries, so the check has results as well as a note.
    pressureOnly.ConcNodes.clear();
    ResetFakeReader(pressureOnly);
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();
    QVERIFY2(Dialogs_.Boxes.empty(), qPrintable(Dialogs_.Events.join(", ")));
    QCOMPARE(line->text(), QStringLiteral("1 note"));

    // "1 note" counts the sentence about concentration only; the time steps follow a blank line
    // and aren't counted. They are given for the rows that were compared, all of them pressure.
    const QString notes = QStringLiteral(
        "No concentration/temperature value was compared.\n\n"
        "Max Relative Pressure Difference: time step 1\n"
        "Min Relative Pressure Difference: time step 1\n"
        "Max Absolute Pressure Difference: time step 1");
    Dialogs_.Reset();
    // Clicks near the left edge, where the text begins, since the line may be much wider than its
    // short text.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(3, line->height() / 2));
    QCOMPARE(Dialogs_.Events, QStringList({"box " + notes}));
    QCOMPARE(Dialogs_.Boxes.at(0).Box.Icon, QMessageBox::Information);
    QCOMPARE(Dialogs_.Boxes.at(0).Box.Caption, zelvane::qt::ApplicationTitle());

    // One Tab from the check box, and Return or the space bar, open them too.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
      Dialogs_.Reset();
      auto* box = window_->findChild<QCheckBox*>("cbInputValuesOnly");
      // Starting from the check box each time proves the place of the line in the tab order: after
      // cbInputValuesOnly and before btnAbout.
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), line);
      QTest::keyClick(line, key);
      QCOMPARE(Dialogs_.Events, QStringList({"box " + notes}));
      QTest::keyClick(line, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), window_->findChild<QPushButton*>("btnAbout"));
    }

    // A check without notes empties the line; it then opens nothing and takes no focus.
    ResetFakeReader(TwoListsSetup());
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();
    QCOMPARE(line->text(), QString());
    // Without a focus policy the Tab key passes the empty line by, as the focus test expects.
    QCOMPARE(line->focusPolicy(), Qt::NoFocus);
    Dialogs_.Reset();
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(3, line->height() / 2));
    QVERIFY(Dialogs_.Events.isEmpty());
  }

  // A file list that names the input file but cannot be read stops its checks until the
  // time-dependent files are ignored; the choice holds for the checks after.
  void ignoringTimeDependentFilesPassesABrokenFileListBy() {
    Write("model.inp", "");
    Write("model.nod", TwoNodes);
    // The first entry ties the list to model.inp, the second has the type that stops the check.
    // The file stays in dir_ after this test, so a later test that checks model.inp there would
    // meet it as well.
    Write("HALVO.FIL", "'INP' 50 'model.inp'\n'XYZ' 90 'model.xyz'\n");
    auto* box = window_->findChild<QCheckBox*>("cbInputValuesOnly");
    QCOMPARE(box->text(), DesignText(design::InputValuesOnlyCaption));
    QVERIFY(!box->isChecked());
    ResetFakeReader(TwoListsSetup());
    Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
    SelectFiles();
    QCOMPARE(Dialogs_.Boxes.size(), std::size_t(1));
    QVERIFY2(Dialogs_.Boxes[0].Box.Text.contains("the file type 'XYZ'"),
             qPrintable(Dialogs_.Boxes[0].Box.Text));
    // Still the start value: the check ended before it had a result.
    QCOMPARE(Field("edMaxPres")->text(), QStringLiteral("0"));

    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    // The second round shows that a check doesn't clear the box.
    for (int check = 0; check < 2; ++check) {
      ResetFakeReader(TwoListsSetup());
      Dialogs_.Reset({TRecordingDialogs::Accept(Path("model.inp")), TRecordingDialogs::Accept()});
      SelectFiles();
      QVERIFY2(Dialogs_.Boxes.empty(), qPrintable(Dialogs_.Events.join(", ")));
      QCOMPARE(Field("edMaxPres")->text(), QStringLiteral("0.00778210116731518"));
      QVERIFY(box->isChecked());
    }
  }

  void applicationTitleFromTheExecutableName_data() {
    QTest::addColumn<QString>("Executable");
    QTest::addColumn<QString>("Title");
    QTest::newRow("plain") << "/opt/zelvane/Zelvane" << "Zelvane";
    QTest::newRow("lower case after the first") << "/x/ModelCheck.exe" << "Modelcheck";
    // The first letter is kept and the others are made small, so "zELVANE" becomes "zelvane"; the
    // title isn't capitalised.
    QTest::newRow("first kept as it is") << "/x/zELVANE" << "zelvane";
    // The dot in the folder is ignored, and the name ends at its first dot, not its last: neither
    // "Tool.v2" nor an empty text.
    QTest::newRow("up to the first dot") << "/x.y/Tool.v2.exe" << "Tool";
  }
  void applicationTitleFromTheExecutableName() {
    QFETCH(QString, Executable);
    QFETCH(QString, Title);
    QCOMPARE(zelvane::qt::ApplicationTitleFor(Executable), Title);
  }

  void errorHandlerShowsWhatEscapesAnyEventHandler_data() {
    QTest::addColumn<int>("Kind");
    QTest::addColumn<QString>("Text");
    QTest::newRow("failure") << 0 << "Range check error.";
    QTest::newRow("out of memory") << 1 << "Out of memory.";
  }
  void errorHandlerShowsWhatEscapesAnyEventHandler() {
    QFETCH(int, Kind);
    QFETCH(QString, Text);
    QObject receiver;
    bool laterEventDelivered = false;
    // The call is queued, so the exception is thrown while Qt delivers an event and not in the
    // test's own code. The application object has to catch it there and show it.
    QMetaObject::invokeMethod(&receiver, [Kind] {
      if (Kind == 0) throw zelvane::ECheckFailure("Range check error");
      throw std::bad_alloc();
    }, Qt::QueuedConnection);
    // Queued behind the throwing call, this one shows that delivery goes on after a failure.
    QMetaObject::invokeMethod(&receiver, [&] { laterEventDelivered = true; }, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(&receiver);

    // The handler adds the full stop: the exception carries "Range check error" without one.
    QCOMPARE(Dialogs_.Events, QStringList({"box " + Text}));
    QCOMPARE(Dialogs_.Boxes.at(0).Box.Icon, QMessageBox::Critical);
    QVERIFY(laterEventDelivered);
  }

  // Without a stand-in the window reads the input file through the reader library.
  void bundledExampleThroughTheReaderLibrary() {
    // Replaces the window that init made and leaves out UseBoundaryReader.
    window_ = std::make_unique<TfrmCompareBoundaries>(Dialogs_, [this] { return separator_; });
    const QString input = QString::fromUtf8(ZELVANE_EXAMPLES_DIR "/coastal-2d/coastal.inp");
    Dialogs_.Reset({TRecordingDialogs::Accept(input), TRecordingDialogs::Accept()});
    SelectFiles();

    QVERIFY2(Dialogs_.Boxes.empty(), qPrintable(Dialogs_.Events.join(", ")));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Zelvane coastal.inp coastal.nod"));
    // The first ten texts are the two rows of relative pressure differences. In the first,
    // 75407.469 - 75388.621875 = 18.847125, over the mean of about 75398.05, gives 0.00024997.
    QCOMPARE(FieldTexts().mid(0, 10),
             QStringList({"0.000249968349850969", "283", "75388.621875", "75407.469", "4",
                          "4.14518777558145E-8", "277", "15077.724375", "15077.725", "8"}));
  }

 private:
  // Presses "Select Files" and lets its handler run.
  void SelectFiles() {
    // The click only queues the handler on the window; the next line delivers it. The dialogs and
    // the whole check then run before this method returns, so a caller can look at the results at
    // once. Its answers must be set with Dialogs_.Reset beforehand.
    QTest::mouseClick(window_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(window_.get(), QEvent::MetaCall);
  }
  QLineEdit* Field(const QString& Name) const {
    auto* field = window_->findChild<QLineEdit*>(Name);
    // Ends the whole program: a misspelt name is a mistake in the test, and QVERIFY can't be used
    // in a function that returns a value.
    if (field == nullptr) qFatal("no field %s", qPrintable(Name));
    return field;
  }
  QStringList FieldTexts() const {
    QStringList texts;
    for (const QString& name : FieldNames()) texts << Field(name)->text();
    return texts;
  }
  // Native separators, because the result is compared with the names the dialogs show. It only
  // forms the path and creates nothing.
  QString Path(const QString& Name) const { return QDir::toNativeSeparators(dir_.filePath(Name)); }
  void Write(const QString& Name, const QByteArray& Content) const {
    QFile file(dir_.filePath(Name));
    // A short write counts as a failure too. The file is closed when the function returns, so the
    // content is on hand for the check that follows.
    if (!file.open(QIODevice::WriteOnly) || file.write(Content) != Content.size())
      qFatal("cannot write %s", qPrintable(Name));
  }

  TRecordingDialogs& Dialogs_;
  // One folder for all the tests of this object, removed with it. Files written by one test are
  // there for the next, so a test that needs a file to be missing must use a name no other test
  // writes.
  QTemporaryDir dir_;
  std::filesystem::path savedDirectory_;
  // Read by the window through the function given in init; declared before window_ and so still
  // there while the window is destroyed.
  char separator_ = '.';
  std::unique_ptr<TfrmCompareBoundaries> window_;
};

int main(int argc, char** argv) {
  zelvane::qt::DisableHighDpiScaling();
  TRecordingDialogs dialogs;
  // The application gets the same dialogs as the test, so boxes shown by its error handler land in
  // the record that the tests read.
  zelvane::qt::TApplication application(argc, argv, dialogs);
  TMainWindowTest test(dialogs);
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
