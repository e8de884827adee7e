#include "frmCompareBoundariesUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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

#include "check_waiter.h"
#include "engine_text.h"
#include "enter_presses_buttons.h"
#include "form_style.h"
#include "frmAboutUnit.h"
#include "notes_line.h"
#include "numbers/decimal_separator.h"
#include "window_frame.h"
#include "zelvane_application.h"

namespace zelvane::qt {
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

// The free part of the bottom row, between the note and the About button: the check box on
// the note's first line, the notes line on its second, both from the design's left edge or
// further right where the note's letters run wider.
constexpr int BottomRowLeft = 424;
constexpr int BottomRowRight = 698;
constexpr int BottomRowGap = 7;
constexpr int FirstLineTop = 144;
constexpr int SecondLineTop = 161;
constexpr int LineHeight = 17;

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
      Presenter_(*this, ReadDecimalSeparator_()),
      Waiter_(new TCheckWaiter(*this)) {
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

  const int bottomLeft = std::max(BottomRowLeft, note->geometry().right() + 1 + BottomRowGap);
  cbInputValuesOnly = new QCheckBox(QStringLiteral("Ignore time-dependent boundary files"), client);
  place(cbInputValuesOnly, "cbInputValuesOnly",
        {bottomLeft, FirstLineTop, cbInputValuesOnly->sizeHint().width(), LineHeight});
  lblNotes = new TNotesLine(client);
  place(lblNotes, "lblNotes", {bottomLeft, SecondLineTop, BottomRowRight - bottomLeft, LineHeight});

  Button1 = new QPushButton(QStringLiteral("Select Files"), client);
  place(Button1, "Button1", {790, 152, 99, 25});
  btnAbout = new QPushButton(QStringLiteral("About"), client);
  place(btnAbout, "btnAbout", {704, 152, 75, 25});

  client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
  scroller->setWidget(client);

  // Button1, the result fields column by column, the check box and the notes line (when it
  // has notes) as they stand in the bottom row, btnAbout.
  QWidget* previous = Button1;
  auto follow = [&previous](QWidget* next) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (auto column : {&TResultRow::Relative, &TResultRow::Index, &TResultRow::Specified,
                      &TResultRow::Calculated, &TResultRow::Digits})
    for (const TResultRow& row : Rows_) follow(row.*column);
  follow(cbInputValuesOnly);
  follow(lblNotes);
  follow(btnAbout);
  lblNotes->SetLine({});
  Button1->setFocus();

  // Queued, so that a failure leaves the handler through the plain delivery of an event to
  // the application's error handler instead of through the button's mouse and key handling.
  connect(Button1, &QPushButton::clicked, this, &TfrmCompareBoundaries::Button1Click,
          Qt::QueuedConnection);
  connect(btnAbout, &QPushButton::clicked, this, &TfrmCompareBoundaries::btnAboutClick);
  connect(lblNotes, &TNotesLine::Activated, this, &TfrmCompareBoundaries::lblNotesClick);
  connect(cbInputValuesOnly, &QCheckBox::toggled, this,
          &TfrmCompareBoundaries::cbInputValuesOnlyClick);
  LetEnterPressButtons(*this);
}

void TfrmCompareBoundaries::UseBoundaryReader(const TBoundaryReaderApi& Reader) {
  Presenter_.CheckOptions().Reader = &Reader;
}

void TfrmCompareBoundaries::SetAboutWindow(TfrmAbout* About) { frmAbout_ = About; }

void TfrmCompareBoundaries::Button1Click() {
  // A click queued while a dialog, a box or a check was up arrives inside that one's event
  // loop; one check at a time, and none over a modal window.
  if (InProgress_ || QApplication::activeModalWidget() != nullptr) return;
  {
    const TInProgress inProgress(InProgress_);
    Presenter_.SelectFiles();
  }
  if (CloseAfterCheck_) {
    CloseAfterCheck_ = false;
    close();
  }
}

void TfrmCompareBoundaries::btnAboutClick() {
  if (InProgress_ || frmAbout_ == nullptr) return;
  const TInProgress inProgress(InProgress_);
  frmAbout_->exec();
}

void TfrmCompareBoundaries::lblNotesClick() {
  if (InProgress_) return;
  const TInProgress inProgress(InProgress_);
  Presenter_.ShowNotes();
}

void TfrmCompareBoundaries::cbInputValuesOnlyClick(bool Checked) {
  Presenter_.SetInputValuesOnly(Checked);
}

std::optional<std::string> TfrmCompareBoundaries::ChooseInputFile() {
  if (!Dialogs_.Execute(OpenDialog1, this)) return std::nullopt;
  return ToEngineText(OpenDialog1.FileName);
}

std::optional<std::string> TfrmCompareBoundaries::ChooseNodeFile(const std::string& Proposed) {
  OpenDialog2.FileName = FromEngineText(Proposed);
  if (!Dialogs_.Execute(OpenDialog2, this)) return std::nullopt;
  return ToEngineText(OpenDialog2.FileName);
}

void TfrmCompareBoundaries::ShowCaption(const std::string& Caption) {
  setWindowTitle(FromEngineText(Caption));
}

void TfrmCompareBoundaries::ShowBusy(bool Busy) {
  if (Busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void TfrmCompareBoundaries::WaitFor(TBackgroundCheck& Check) { Waiter_->WaitFor(Check); }

void TfrmCompareBoundaries::CheckEnded() { Waiter_->Ended(); }

void TfrmCompareBoundaries::ShowFields(const std::array<TExtremeTexts, 4>& Rows) {
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    ShowText(*Rows_[r].Relative, Rows[r].RelativeDifference);
    ShowText(*Rows_[r].Index, Rows[r].Node);
    ShowText(*Rows_[r].Specified, Rows[r].Specified);
    ShowText(*Rows_[r].Calculated, Rows[r].Calculated);
    ShowText(*Rows_[r].Digits, Rows[r].MatchingDigits);
  }
}

void TfrmCompareBoundaries::ShowNotesLine(const std::string& Line) {
  lblNotes->SetLine(FromEngineText(Line));
}

void TfrmCompareBoundaries::Beep() { Dialogs_.Beep(); }

void TfrmCompareBoundaries::ShowBox(const TBoxText& Box) {
  Dialogs_.ShowMessage(MessageBoxFor(Box));
}

void TfrmCompareBoundaries::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::LocaleChange)
    Presenter_.SetDecimalSeparator(ReadDecimalSeparator_());
  QWidget::changeEvent(Event);
}

void TfrmCompareBoundaries::closeEvent(QCloseEvent* Event) {
  if (Waiter_->Waiting()) {
    Waiter_->Cancel();
    CloseAfterCheck_ = true;
    Event->ignore();
    return;
  }
  QWidget::closeEvent(Event);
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

}  // namespace zelvane::qt
