#include "frmCompareBoundariesUnit.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <clocale>
#include <string>
#include <string_view>

#include "check_errors.h"
#include "check_notes.h"
#include "enter_presses_buttons.h"
#include "form_style.h"
#include "frmAboutUnit.h"
#include "numbers/decimal_separator.h"
#include "path_rules.h"
#include "proposed_node_file.h"
#include "result_texts.h"
#include "window_frame.h"
#include "zelvane_application.h"

namespace zelvane {
namespace {

// Including the frame, as far as the system tells it.
constexpr QSize OuterSize(907, 212);

// Labels take the width of their text.
struct TLabelPlace {
  const char* Name;
  const char* Caption;
  QPoint TopLeft;
};
const TLabelPlace LabelPlaces[] = {
    {"Label1", "Max Relative Pressure Difference", {2, 31}},
    {"Label4", "Min Relative Pressure Difference", {2, 61}},
    {"Label3", "Max Relative Concentration/Temperature Difference", {2, 90}},
    {"Label6", "Min Relative Concentration/Temperature Difference", {2, 120}},
    {"Label2", "Node Numbers", {472, 8}},
    {"Label5", "Specified Value", {568, 8}},
    {"Label7", "Calculated Value", {680, 8}},
    {"Label8", "Matching Digits", {792, 8}},
};
// The note wraps at word boundaries onto two lines.
constexpr const char* NoteCaption =
    "Ideal selection of the GNUP and GNUU parameters in Dataset 5 causes the simulated and "
    "specified values to match in six to eight digits.";
constexpr QRect NotePlace(0, 144, 417, 34);

// The note's design width, or where the face's letters run wider than the design's, the
// smallest width at which the text still wraps onto two lines.
int TwoLineWidth(const QLabel& Note, int DesignWidth) {
  const int threeLines = 3 * Note.fontMetrics().lineSpacing();
  int narrow = DesignWidth - 1;
  int wide = std::max(DesignWidth, Note.fontMetrics().horizontalAdvance(Note.text()));
  if (Note.heightForWidth(DesignWidth) < threeLines) return DesignWidth;
  while (wide - narrow > 1) {
    const int middle = narrow + (wide - narrow) / 2;
    (Note.heightForWidth(middle) < threeLines ? wide : narrow) = middle;
  }
  return wide;
}

// Result rows and columns: the field of row R and column C is "ed" R C.
struct TRowPlace {
  const char* Name;
  int Top;
};
const TRowPlace RowPlaces[] = {{"MaxPres", 27}, {"MinPres", 57}, {"MaxConc", 86}, {"MinConc", 116}};
struct TColumnPlace {
  const char* Suffix;
  int Left;
  int Width;
};
const TColumnPlace ColumnPlaces[] = {
    {"", 318, 149}, {"Index", 470, 91}, {"Specified", 566, 107}, {"Calculated", 678, 107},
    {"Digits", 790, 99}};
constexpr int FieldHeight = 25;

// The busy cursor over the whole application for as long as it lives.
class TBusyCursor {
 public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The fields hold what was compared; the box says how little that may be.
QString ModelRunFailedText(const TCheckResults& Results) {
  QString text = QStringLiteral("The model's run ended in an error. The results cover only the "
                                "time steps it printed");
  if (Results.LastPrintedStep)
    text += QStringLiteral(", up to time step %1").arg(*Results.LastPrintedStep);
  return text + u'.';
}

// What the fields cannot say: that the verdict covers less than the run, or nothing at all.
QString WarningText(const TCheckResults& Results) {
  QString text;
  for (const TCheckNote& note : Results.Notes) {
    if (!IsWarning(note.Kind)) continue;
    if (!text.isEmpty()) text += QStringLiteral("\n\n");
    text += note.Kind == ENoteKind::ModelRunFailed
                ? ModelRunFailedText(Results)
                : QString::fromStdString(NoteSentence(note.Text));
  }
  return text;
}

// Set, a field's cursor stands after its text and the field shows the text's end; a number
// is read from its start.
void ShowText(QLineEdit& Field, const std::string& Text) {
  Field.setText(QString::fromStdString(Text));
  Field.setCursorPosition(0);
}

// Marks something as under way for as long as it lives.
class TInProgress {
 public:
  explicit TInProgress(bool& Flag) : Flag_(Flag) { Flag_ = true; }
  ~TInProgress() { Flag_ = false; }
  TInProgress(const TInProgress&) = delete;
  TInProgress& operator=(const TInProgress&) = delete;

 private:
  bool& Flag_;
};

// File names travel through the engine as 8-bit text: the system's own on Linux, UTF-8 on
// Windows, where the engine turns them into the wide names the system opens.
std::string Local8Bit(const QString& Text) {
#ifdef Q_OS_WIN
  return Text.toUtf8().toStdString();
#else
  return Text.toLocal8Bit().toStdString();
#endif
}
QString FromLocal8Bit(std::string_view Text) {
#ifdef Q_OS_WIN
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
#else
  return QString::fromLocal8Bit(Text.data(), static_cast<qsizetype>(Text.size()));
#endif
}

}  // namespace

char UserDecimalSeparator() {
#ifndef _WIN32
  // Takes in settings changed since the last call. Windows answers from the user's settings
  // as they are now without it, and its runtime's conversions keep the C locale's ".".
  std::setlocale(LC_ALL, "");
#endif
  return LocaleDecimalSeparator();
}

TfrmCompareBoundaries::TfrmCompareBoundaries(TUserDialogs& Dialogs,
                                             std::function<char()> ReadDecimalSeparator)
    : Dialogs_(Dialogs),
      ReadDecimalSeparator_(std::move(ReadDecimalSeparator)),
      DecimalSeparator_(ReadDecimalSeparator_()) {
  setObjectName(QStringLiteral("frmCompareBoundaries"));
  setWindowTitle(QStringLiteral("Zelvane"));
  ApplyFormStyle(*this);
  resize(OuterSize);

  OpenDialog1.Title = QStringLiteral("Open Halvo Input File");
  OpenDialog1.Filters = {QStringLiteral("Halvo Input files (*.inp)"),
                         QStringLiteral("All Files (*.*)")};
  OpenDialog2.Title = QStringLiteral("Open Halvo Node File");
  OpenDialog2.Filters = {QStringLiteral("Halvo node files (*.nod)"),
                         QStringLiteral("All Files (*.*)")};

  CreateControls();
}

void TfrmCompareBoundaries::CreateControls() {
  // The controls keep their places whatever the window's size; where the window is smaller
  // than they need, the scroll bars appear.
  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  scroller->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  scroller->setWidgetResizable(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);

  // Created inside the window, so that its labels measure their text in the window's font.
  auto* client = new QWidget(scroller);
  client->setObjectName(QStringLiteral("ClientArea"));
  QRect extent;
  auto place = [&extent](QWidget* Control, const char* Name, const QRect& Place) {
    Control->setObjectName(QLatin1String(Name));
    Control->setGeometry(Place);
    extent |= Place;
  };

  for (const TLabelPlace& label : LabelPlaces)
    extent |= NewLabel(client, label.Name, QLatin1String(label.Caption), label.TopLeft)->geometry();
  auto* note = new QLabel(QLatin1String(NoteCaption), client);
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(note, "Label9", QRect(NotePlace.topLeft(), QSize(TwoLineWidth(*note, NotePlace.width()),
                                                          NotePlace.height())));

  for (std::size_t r = 0; r < Rows_.size(); ++r) {
    QLineEdit* fields[std::size(ColumnPlaces)];
    for (std::size_t c = 0; c < std::size(ColumnPlaces); ++c) {
      fields[c] = new QLineEdit(QStringLiteral("0"), client);
      const std::string name = std::string("ed") + RowPlaces[r].Name + ColumnPlaces[c].Suffix;
      place(fields[c], name.c_str(),
            {ColumnPlaces[c].Left, RowPlaces[r].Top, ColumnPlaces[c].Width, FieldHeight});
    }
    Rows_[r] = {fields[0], fields[1], fields[2], fields[3], fields[4]};
  }

  Button1 = new QPushButton(QStringLiteral("Select Files"), client);
  place(Button1, "Button1", {790, 152, 99, 25});
  btnAbout = new QPushButton(QStringLiteral("About"), client);
  place(btnAbout, "btnAbout", {704, 152, 75, 25});

  client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
  scroller->setWidget(client);

  // Button1, the result fields column by column, btnAbout.
  QWidget* previous = Button1;
  auto follow = [&previous](QWidget* next) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (auto column : {&TResultRow::Relative, &TResultRow::Index, &TResultRow::Specified,
                      &TResultRow::Calculated, &TResultRow::Digits})
    for (const TResultRow& row : Rows_) follow(row.*column);
  follow(btnAbout);
  Button1->setFocus();

  // Queued, so that a failure leaves the handler through the plain delivery of an event to
  // the application's error handler instead of through the button's mouse and key handling.
  connect(Button1, &QPushButton::clicked, this, &TfrmCompareBoundaries::Button1Click,
          Qt::QueuedConnection);
  connect(btnAbout, &QPushButton::clicked, this, &TfrmCompareBoundaries::btnAboutClick);
  LetEnterPressButtons(*this);
}

void TfrmCompareBoundaries::UseBoundaryReader(const TBoundaryReaderApi& Reader) {
  CheckOptions_.Reader = &Reader;
}

void TfrmCompareBoundaries::SetAboutWindow(TfrmAbout* About) { frmAbout_ = About; }

void TfrmCompareBoundaries::Button1Click() {
  // A click queued while a dialog, a box or a check was up arrives inside that one's event
  // loop; one check at a time, and none over a modal window.
  if (InProgress_ || QApplication::activeModalWidget() != nullptr) return;
  const TInProgress inProgress(InProgress_);
  if (!Dialogs_.Execute(OpenDialog1, this)) return;
  const std::string inputFile = Local8Bit(OpenDialog1.FileName);
  OpenDialog2.FileName = FromLocal8Bit(ProposedNodeFile(inputFile, CheckOptions_.PathStyle));
  if (!Dialogs_.Execute(OpenDialog2, this)) return;
  const std::string nodeFile = Local8Bit(OpenDialog2.FileName);

  setWindowTitle(QStringLiteral("Zelvane ") +
                 FromLocal8Bit(BareNameOf(inputFile, CheckOptions_.PathStyle)) + u' ' +
                 FromLocal8Bit(BareNameOf(nodeFile, CheckOptions_.PathStyle)));

  // Any other failure leaves the handler, with the normal cursor back, for the application's
  // error handler to show.
  QString warning;
  {
    TBusyCursor busy;
    CheckOptions_.NodeFile.DecimalSeparator = DecimalSeparator_;
    try {
      const TCheckResults results = RunBoundaryCheck(inputFile, nodeFile, CheckOptions_);
      ShowExtreme(Rows_[0], results.MaxPres);
      ShowExtreme(Rows_[1], results.MinPres);
      ShowExtreme(Rows_[2], results.MaxConc);
      ShowExtreme(Rows_[3], results.MinConc);
      warning = WarningText(results);
    } catch (const EReaderError& error) {
      Dialogs_.Beep();
      // The library's account of the error, for a user without the command line.
      Dialogs_.ShowMessage({ApplicationTitle(), QStringLiteral("Error %1").arg(error.Code()),
                            QMessageBox::NoIcon, QString::fromLocal8Bit(error.Detail())});
    }
  }
  // The check is over: the warning comes with the normal cursor, over the filled fields.
  if (!warning.isEmpty())
    Dialogs_.ShowMessage({ApplicationTitle(), warning, QMessageBox::Warning, {}});
}

void TfrmCompareBoundaries::ShowExtreme(const TResultRow& Row, const TBoundaryExtreme& Extreme) {
  const TExtremeTexts texts = ExtremeTexts(Extreme, DecimalSeparator_);
  ShowText(*Row.Relative, texts.RelativeDifference);
  ShowText(*Row.Index, texts.Node);
  ShowText(*Row.Specified, texts.Specified);
  ShowText(*Row.Calculated, texts.Calculated);
  ShowText(*Row.Digits, texts.MatchingDigits);
}

void TfrmCompareBoundaries::btnAboutClick() {
  if (InProgress_ || frmAbout_ == nullptr) return;
  const TInProgress inProgress(InProgress_);
  frmAbout_->exec();
}

void TfrmCompareBoundaries::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::LocaleChange) DecimalSeparator_ = ReadDecimalSeparator_();
  QWidget::changeEvent(Event);
}

void TfrmCompareBoundaries::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (OuterSizeSet_) return;
  OuterSizeSet_ = true;
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  ApplyOuterSize(frame);
  if (frame.isNull()) WhenFramed(*this, [this](const QMargins& Frame) { ApplyOuterSize(Frame); });
}

void TfrmCompareBoundaries::ApplyOuterSize(const QMargins& Frame) {
  resize(OuterSize.width() - Frame.left() - Frame.right(),
         OuterSize.height() - Frame.top() - Frame.bottom());
}

int RunZelvane(int& argc, char** argv) {
  DisableHighDpiScaling();
  TPlatformDialogs dialogs;
  TApplication application(argc, argv, dialogs);
  try {
    TfrmCompareBoundaries frmCompareBoundaries(dialogs);
    TfrmAbout frmAbout(&frmCompareBoundaries);
    frmCompareBoundaries.SetAboutWindow(&frmAbout);
    frmCompareBoundaries.show();
    return application.exec();
  } catch (const std::exception& error) {
    // Only the creation of the windows gets here; the application ends after the box.
    application.ShowException(error);
    return 1;
  }
}

}  // namespace zelvane
