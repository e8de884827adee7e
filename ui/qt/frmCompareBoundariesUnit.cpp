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

// "Description (pattern)" entries, as the Qt dialogs take them.
TOpenDialog OpenDialogFor(const design::TFileDialog& Design) {
  TOpenDialog dialog;
  dialog.Title = DesignText(Design.Title);
  for (const design::TFileFilter& filter : Design.Filters)
    dialog.Filters << DesignText(filter.Description);
  return dialog;
}

// Whether the note's text, laid out Width wide, takes no more than two lines.
bool FitsOnTwoLines(const QLabel& Note, int Width) {
  return Note.heightForWidth(Width) < 3 * Note.fontMetrics().lineSpacing();
}

// Set, a field's cursor stands after its text and the field shows the text's end; a number
// is read from its start.
void ShowText(QLineEdit& Field, const std::string& Text) {
  Field.setText(QString::fromStdString(Text));
  Field.setCursorPosition(0);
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
      Presenter_(*this, ReadDecimalSeparator_()),
      Activity_([this] { close(); }),
      Waiter_(new TCheckWaiter(*this)),
      OpenDialog1(OpenDialogFor(design::InputFileDialog)),
      OpenDialog2(OpenDialogFor(design::NodeFileDialog)) {
  setObjectName(QStringLiteral("frmCompareBoundaries"));
  setWindowTitle(DesignText(design::MainTitle));
  ApplyFormStyle(*this);
  resize(design::MainOuterSize.Width, design::MainOuterSize.Height);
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
  auto place = [&extent](QWidget* Control, std::string_view Name, const QRect& Place) {
    Control->setObjectName(DesignText(Name));
    Control->setGeometry(Place);
    extent |= Place;
  };

  // Labels take the width and height of their text.
  for (const design::TControl& label : design::Labels)
    extent |= NewLabel(client, label)->geometry();
  auto* note = new QLabel(DesignText(design::Note.Caption), client);
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const int noteWidth =
      design::NoteWidth(note->fontMetrics().horizontalAdvance(note->text()),
                        [note](int Width) { return FitsOnTwoLines(*note, Width); });
  QRect notePlace = DesignRect(design::Note.Place);
  notePlace.setWidth(noteWidth);
  place(note, design::Note.Name, notePlace);

  for (std::size_t r = 0; r < Rows_.size(); ++r) {
    QLineEdit* fields[design::FieldColumns.size()];
    for (std::size_t c = 0; c < design::FieldColumns.size(); ++c) {
      fields[c] = new QLineEdit(DesignText(design::FieldStartText), client);
      place(fields[c], design::FieldName(r, c), DesignRect(design::FieldPlace(r, c)));
    }
    Rows_[r] = {fields[0], fields[1], fields[2], fields[3], fields[4]};
  }

  const design::TBottomRow& bottom = design::BottomRow;
  const int bottomLeft = design::BottomRowLeft(noteWidth);
  cbInputValuesOnly = new QCheckBox(DesignText(design::InputValuesOnlyCaption), client);
  place(cbInputValuesOnly, design::InputValuesOnlyName,
        {bottomLeft, bottom.FirstLineTop, cbInputValuesOnly->sizeHint().width(),
         bottom.LineHeight});
  lblNotes = new TNotesLine(client);
  place(lblNotes, design::NotesLineName,
        {bottomLeft, bottom.SecondLineTop, bottom.Right - bottomLeft, bottom.LineHeight});

  Button1 = new QPushButton(DesignText(design::SelectFilesButton.Caption), client);
  place(Button1, design::SelectFilesButton.Name, DesignRect(design::SelectFilesButton.Place));
  btnAbout = new QPushButton(DesignText(design::AboutButton.Caption), client);
  place(btnAbout, design::AboutButton.Name, DesignRect(design::AboutButton.Place));

  client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
  scroller->setWidget(client);

  // Button1, the result fields column by column, the check box and the notes line (when it
  // has notes) as they stand in the bottom row, btnAbout.
  QWidget* previous = Button1;
  auto follow = [&previous](QWidget* Next) {
    QWidget::setTabOrder(previous, Next);
    previous = Next;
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
  // loop: one thing at a time, and no check over a modal window.
  if (QApplication::activeModalWidget() != nullptr) return;
  Activity_.Run([this] { Presenter_.SelectFiles(); });
}

void TfrmCompareBoundaries::btnAboutClick() {
  if (frmAbout_ == nullptr) return;
  Activity_.Run([this] { frmAbout_->exec(); });
}

void TfrmCompareBoundaries::lblNotesClick() {
  Activity_.Run([this] { Presenter_.ShowNotes(); });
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

void TfrmCompareBoundaries::WaitFor(TBackgroundCheck& Check) {
  Activity_.WaitFor(Check, [this, &Check] { Waiter_->WaitFor(Check); });
}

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
  if (!Activity_.AskToClose()) {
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
  resize(design::MainOuterSize.Width - Frame.left() - Frame.right(),
         design::MainOuterSize.Height - Frame.top() - Frame.bottom());
}

int RunZelvane(int& Argc, char** Argv) {
  DisableHighDpiScaling();
  TPlatformDialogs dialogs;
  TApplication application(Argc, Argv, dialogs);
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
