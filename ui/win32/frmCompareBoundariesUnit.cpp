/*
 * Builds the main window from its design, passes the user's actions to the presenter and the About
 * window, and shows the caption, result fields, notes line, boxes and file dialogs. Handle
 * receives the messages; clicks go through OnCommand to methods that run the work inside
 * Activity_. A long check is waited out in WaitForEnd, a message loop that keeps the window
 * painting and that CheckEnded wakes with a posted message. Window_, Busy_, HasNotes_ and
 * Scrolled_ carry state from one message to the next.
 */
#include "frmCompareBoundariesUnit.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "background_check.h"
#include "check_progress_window.h"
#include "control_ids.h"
#include "controls.h"
#include "form_window_proc.h"
#include "frmAboutUnit.h"
#include "message_boxes.h"
#include "numbers/decimal_separator.h"
#include "wide_text.h"
#include "window_design.h"
#include "window_font.h"

namespace zelvane::win32 {
namespace {

// The check's end reaches the window's thread as this message.
constexpr UINT WM_CHECK_ENDED = WM_APP + 1;
// A check that ends sooner than this shows no progress window.
constexpr UINT ProgressDelayMs = 500;
constexpr UINT ProgressStepMs = 100;

TPlace PlaceOf(const design::TPlace& Place) {
  return {Place.Left, Place.Top, Place.Width, Place.Height};
}

// Description and pattern pairs, each ended by a NUL, as the system's dialog takes them.
TOpenDialog OpenDialogFor(const design::TFileDialog& Design) {
  std::wstring filter;
  for (const design::TFileFilter& entry : Design.Filters) {
    filter += Wide(entry.Description);
    // push_back keeps the NUL as a character; += L"\0" would append an empty string.
    filter.push_back(L'\0');
    filter += Wide(entry.Pattern);
    filter.push_back(L'\0');
  }
  // The last pair's NUL and the string's own terminator make the double NUL that ends such a list.
  return TOpenDialog(Wide(Design.Title), std::move(filter));
}

// The note's width in the window's font (design::NoteWidth).
int NoteWidth(HWND Note, HFONT Font, const std::wstring& Text) {
  HDC dc = ::GetDC(Note);
  HGDIOBJ old = ::SelectObject(dc, Font);
  TEXTMETRICW metrics = {};
  ::GetTextMetricsW(dc, &metrics);
  // DT_CALCRECT draws nothing and only sets area.bottom to the height of the wrapped text. At a
  // line height of 13 two lines give 26, below 39, and pass; three give 39 and do not.
  auto fitsOnTwoLines = [&](int Width) {
    RECT area = {0, 0, Width, 0};
    ::DrawTextW(dc, Text.c_str(), static_cast<int>(Text.size()), &area,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return area.bottom < 3 * metrics.tmHeight;
  };
  // The old font is put back only after this call, as the test measures with Font.
  const int width =
      design::NoteWidth(static_cast<int>(TextSize(Note, Font, Text).cx), fitsOnTwoLines);
  ::SelectObject(dc, old);
  ::ReleaseDC(Note, dc);
  return width;
}

void SetText(HWND Control, const std::string& Text) {
  ::SetWindowTextW(Control, Wide(Text).c_str());
}

}  // namespace

// The fonts are made before the window because CreateControls needs them. The activity's callback
// only posts WM_CLOSE, so that way of closing also passes through AskToClose in Handle.
TfrmCompareBoundaries::TfrmCompareBoundaries(HINSTANCE Instance)
    : Font_(NewWindowFont(false)),
      LinkFont_(NewWindowFont(true)),
      Presenter_(*this, LocaleDecimalSeparator()),
      Activity_([this] { ::PostMessageW(Window_, WM_CLOSE, 0, 0); }),
      OpenDialog1(OpenDialogFor(design::InputFileDialog)),
      OpenDialog2(OpenDialogFor(design::NodeFileDialog)) {
  RegisterFormClass<TfrmCompareBoundaries>(Instance, MainWindowClass,
                                            ::LoadIconW(Instance, MAKEINTRESOURCEW(1)));

  // FormWindowProc sets Window_ at WM_NCCREATE, so CreateControls can use it while this call is
  // still running. Without WS_VISIBLE the window starts hidden.
  Window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, MainWindowClass,
                              Wide(design::MainTitle).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, CW_USEDEFAULT,
                              CW_USEDEFAULT, design::MainOuterSize.Width,
                              design::MainOuterSize.Height, nullptr, nullptr, Instance, this);
  if (Window_ == nullptr) throw std::runtime_error("Cannot create the main window");
}

TfrmCompareBoundaries::~TfrmCompareBoundaries() {
  // WM_DESTROY clears Window_, so a window that was closed before is not destroyed twice.
  if (Window_ != nullptr) ::DestroyWindow(Window_);
  ::DeleteObject(Font_);
  ::DeleteObject(LinkFont_);
}

void TfrmCompareBoundaries::CreateControls() {
  // Created in the focus order: Button1, the result fields column by column, the check box,
  // the notes line, btnAbout; the labels take no focus.
  NewControl(Window_, WC_BUTTONW, Wide(design::SelectFilesButton.Caption).c_str(),
             WS_TABSTOP | BS_PUSHBUTTON, idButton1, PlaceOf(design::SelectFilesButton.Place),
             Font_);
  const std::wstring startText = Wide(design::FieldStartText);
  // Tab runs down a column although the identifiers run along the rows: the second field made is
  // row 1, column 0, with the identifier 200 + 5 * 1 + 0 = 205.
  for (int column = 0; column < 5; ++column)
    for (int row = 0; row < 4; ++row)
      NewControl(Window_, WC_EDITW, startText.c_str(), WS_TABSTOP | ES_AUTOHSCROLL,
                 FieldId(row, column), PlaceOf(design::FieldPlace(row, column)), Font_,
                 WS_EX_CLIENTEDGE);

  // The labels take the width of their text; the note wraps within its own onto two lines.
  // Labels take no focus, so their place in the creation order does not matter.
  for (int label = 0; label < 8; ++label) {
    const design::TControl& labelDesign = design::Labels[static_cast<std::size_t>(label)];
    const std::wstring caption = Wide(labelDesign.Caption);
    // LabelId counts from 1: the first label gets 300, the eighth 307, and the note below, number
    // 9, gets 308.
    HWND control = NewControl(Window_, WC_STATICW, caption.c_str(), SS_LEFT, LabelId(label + 1),
                              PlaceOf(labelDesign.Place), Font_);
    const int width = static_cast<int>(TextSize(control, Font_, caption).cx);
    ::SetWindowPos(control, nullptr, 0, 0, width, labelDesign.Place.Height,
                   SWP_NOMOVE | SWP_NOZORDER);
  }
  const std::wstring noteText = Wide(design::Note.Caption);
  HWND note = NewControl(Window_, WC_STATICW, noteText.c_str(), SS_LEFT, LabelId(9),
                         PlaceOf(design::Note.Place), Font_);
  const int noteWidth = NoteWidth(note, Font_, noteText);
  ::SetWindowPos(note, nullptr, 0, 0, noteWidth, design::Note.Place.Height,
                 SWP_NOMOVE | SWP_NOZORDER);

  const design::TBottomRow& bottom = design::BottomRow;
  // The check box and the notes line start at a place derived from the note's measured width, so
  // the note has to come first.
  const int bottomLeft = design::BottomRowLeft(noteWidth);
  const std::wstring choice = Wide(design::InputValuesOnlyCaption);
  // The width of 10 stands only until the text has been measured in the control's own device
  // context.
  HWND check =
      NewControl(Window_, WC_BUTTONW, choice.c_str(), WS_TABSTOP | BS_AUTOCHECKBOX,
                 idInputValuesOnly, {bottomLeft, bottom.FirstLineTop, 10, bottom.LineHeight}, Font_);
  // The box and the gap before the text, then the text; never over the About button, where a
  // face with wider letters than the design's stands in for the window's font.
  const int checkWidth =
      std::min(::GetSystemMetrics(SM_CXMENUCHECK) + 6 + static_cast<int>(TextSize(check, Font_, choice).cx),
               bottom.Right - bottomLeft);
  ::SetWindowPos(check, nullptr, 0, 0, checkWidth, bottom.LineHeight, SWP_NOMOVE | SWP_NOZORDER);
  NewControl(Window_, WC_STATICW, L"", SS_NOTIFY | SS_LEFT, idNotes,
             {bottomLeft, bottom.SecondLineTop, bottom.Right - bottomLeft, bottom.LineHeight},
             LinkFont_);

  NewControl(Window_, WC_BUTTONW, Wide(design::AboutButton.Caption).c_str(),
             WS_TABSTOP | BS_PUSHBUTTON, idAbout, PlaceOf(design::AboutButton.Place), Font_);
  ::SetFocus(::GetDlgItem(Window_, idButton1));
}

// For the message loop: true means that IsDialogMessageW has processed the message, which must
// then be neither translated nor dispatched.
bool TfrmCompareBoundaries::TakesDialogMessage(MSG& Message) {
  return ::IsDialogMessageW(Window_, &Message) != FALSE;
}

LRESULT TfrmCompareBoundaries::Handle(UINT Message, WPARAM W, LPARAM L) {
  switch (Message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_SIZE:
      UpdateScrollBars();
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(W));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(W));
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(W), HIWORD(W));
      return 0;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(L) == ::GetDlgItem(Window_, idNotes)) {
        ::SetTextColor(reinterpret_cast<HDC>(W), RGB(0, 0, 255));
        ::SetBkColor(reinterpret_cast<HDC>(W), ::GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    case WM_SETCURSOR:
      // Tested before the notes line, so that the wait cursor wins over the hand.
      if (Busy_) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      if (HasNotes_ && reinterpret_cast<HWND>(W) == ::GetDlgItem(Window_, idNotes)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_SETTINGCHANGE:
      // The message comes for many kinds of settings, so the separator is simply read afresh.
      Presenter_.SetDecimalSeparator(LocaleDecimalSeparator());
      break;
    case WM_CHECK_ENDED:
      // Nothing to do here: its arrival alone makes GetMessageW return in WaitForEnd, which then
      // asks HasEnded again.
      return 0;
    case WM_CLOSE:
      if (Activity_.AskToClose()) ::DestroyWindow(Window_);
      return 0;
    case WM_DESTROY:
      Window_ = nullptr;
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcW(Window_, Message, W, L);
}

void TfrmCompareBoundaries::OnCommand(int Id, int Code) {
  switch (Id) {
    case idButton1:
      if (Code == BN_CLICKED) Button1Click();
      break;
    case idAbout:
      if (Code == BN_CLICKED) btnAboutClick();
      break;
    case idInputValuesOnly:
      if (Code == BN_CLICKED)
        Presenter_.SetInputValuesOnly(
            ::SendDlgItemMessageW(Window_, idInputValuesOnly, BM_GETCHECK, 0, 0) == BST_CHECKED);
      break;
    case idNotes:
      if (Code == STN_CLICKED) lblNotesClick();
      break;
    case IDOK:
      // Enter presses the button that has the focus.
      if (HWND focus = ::GetFocus(); focus != nullptr && ::GetParent(focus) == Window_) {
        const int focused = ::GetDlgCtrlID(focus);
        // Handled as a click on that button; with the focus in a field or on the check box, Enter
        // does nothing.
        if (focused == idButton1 || focused == idAbout) OnCommand(focused, BN_CLICKED);
      }
      break;
  }
}

void TfrmCompareBoundaries::UpdateScrollBars() {
  // The client area as it would be without scroll bars; each bar that shows takes room from
  // the other direction, which may then need its bar as well.
  RECT client;
  ::GetClientRect(Window_, &client);
  // The style bits tell which bars show now. Adding their room back gives the same result
  // whichever they are, also when ShowScrollBar below changes the client area and brings another
  // WM_SIZE.
  const LONG_PTR style = ::GetWindowLongPtrW(Window_, GWL_STYLE);
  int width = client.right + ((style & WS_VSCROLL) != 0 ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
  int height = client.bottom + ((style & WS_HSCROLL) != 0 ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
  const design::TSize& extent = design::MainExtent;
  // Say the extent is 600 by 400, bars are 17 thick and the room is 610 by 390: only the vertical
  // bar is needed at first, but it leaves a width of 593, so the horizontal one follows and the
  // height becomes 373.
  bool horizontal = width < extent.Width;
  bool vertical = height < extent.Height;
  if (horizontal) height -= ::GetSystemMetrics(SM_CYHSCROLL);
  if (!vertical && height < extent.Height) vertical = true;
  if (vertical) width -= ::GetSystemMetrics(SM_CXVSCROLL);
  // Only the vertical bar's room can have made the width too small here, so vertical is already
  // true and needs no further test.
  if (!horizontal && width < extent.Width) {
    horizontal = true;
    height -= ::GetSystemMetrics(SM_CYHSCROLL);
  }
  for (int bar : {SB_HORZ, SB_VERT}) {
    const bool shown = bar == SB_HORZ ? horizontal : vertical;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    // The range includes nMax, hence the - 1. A hidden bar gets range 0 and page 1, which leaves 0
    // as its one position and makes Scroll bring the contents back.
    info.nMax = shown ? (bar == SB_HORZ ? extent.Width : extent.Height) - 1 : 0;
    info.nPage = shown ? static_cast<UINT>(bar == SB_HORZ ? width : height) : 1;
    ::SetScrollInfo(Window_, bar, &info, FALSE);
    ::ShowScrollBar(Window_, bar, shown ? TRUE : FALSE);
  }
  // A larger window shows what had been scrolled out of sight.
  Scroll(SB_HORZ, -1);
  Scroll(SB_VERT, -1);
}

void TfrmCompareBoundaries::Scroll(int Bar, int Request) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  ::GetScrollInfo(Window_, Bar, &info);
  int position = info.nPos;
  switch (Request) {
    // The vertical names serve both bars, as SB_LINELEFT, SB_PAGELEFT and the others have the same
    // values.
    case SB_LINEUP: position -= 8; break;
    case SB_LINEDOWN: position += 8; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    // Read from SCROLLINFO, because the message itself carries only 16 bits of the position.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    // The -1 from UpdateScrollBars ends here: the position is kept and only clamped to the new
    // range.
    default: break;
  }
  // The furthest position still fills the page: with nMax 599 and a page of 500 it is 100.
  // SB_BOTTOM's nMax is cut down to it as well.
  const int last = std::max(0, info.nMax + 1 - static_cast<int>(info.nPage));
  position = std::clamp(position, 0, last);
  info.fMask = SIF_POS;
  info.nPos = position;
  ::SetScrollInfo(Window_, Bar, &info, TRUE);
  LONG& scrolled = Bar == SB_HORZ ? Scrolled_.x : Scrolled_.y;
  // Scrolled_ is how far the controls are shifted now. Going from 0 to 8 gives -8, which moves the
  // contents up or to the left.
  const int by = scrolled - position;
  if (by == 0) return;
  scrolled = position;
  ::ScrollWindowEx(Window_, Bar == SB_HORZ ? by : 0, Bar == SB_VERT ? by : 0, nullptr, nullptr,
                   nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void TfrmCompareBoundaries::Button1Click() {
  Activity_.Run([this] { Presenter_.SelectFiles(); });
}

void TfrmCompareBoundaries::btnAboutClick() {
  // Without an About window the button does nothing.
  if (frmAbout_ == nullptr) return;
  Activity_.Run([this] { frmAbout_->ShowModal(); });
}

void TfrmCompareBoundaries::lblNotesClick() {
  Activity_.Run([this] { Presenter_.ShowNotes(); });
}

std::optional<std::string> TfrmCompareBoundaries::ChooseInputFile() {
  const std::optional<std::wstring> chosen = OpenDialog1.Execute(Window_);
  if (!chosen) return std::nullopt;
  // Paths leave this class as UTF-8; a cancelled dialog gives no value rather than an empty path.
  return Utf8(*chosen);
}

std::optional<std::string> TfrmCompareBoundaries::ChooseNodeFile(const std::string& Proposed) {
  // Replaces whatever name the dialog object held from an earlier call.
  OpenDialog2.FileName = Wide(Proposed);
  const std::optional<std::wstring> chosen = OpenDialog2.Execute(Window_);
  if (!chosen) return std::nullopt;
  return Utf8(*chosen);
}

void TfrmCompareBoundaries::ShowCaption(const std::string& Caption) { SetText(Window_, Caption); }

void TfrmCompareBoundaries::ShowBusy(bool Busy) {
  // Set before the cursor is touched, because Handle answers WM_SETCURSOR from this flag and would
  // otherwise bring the old cursor back.
  Busy_ = Busy;
  POINT cursor;
  ::GetCursorPos(&cursor);
  ::SetCursorPos(cursor.x, cursor.y);  // makes the system ask for the cursor again
  ::SetCursor(::LoadCursorW(nullptr, Busy ? IDC_WAIT : IDC_ARROW));
}

// The function handed over refers to Check, which must live until WaitForEnd has returned.
void TfrmCompareBoundaries::WaitFor(TBackgroundCheck& Check) {
  Activity_.WaitFor(Check, [this, &Check] { WaitForEnd(Check); });
}

void TfrmCompareBoundaries::WaitForEnd(TBackgroundCheck& Check) {
  // The window repaints and moves, and takes no input, until the check has ended; Esc cancels
  // it, as the progress window's Cancel does.
  ::EnableWindow(Window_, FALSE);
  // A timer without a window posts WM_TIMER to the thread with a null window, so the loop below
  // picks it out by its identifier instead of dispatching it.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, ProgressDelayMs, nullptr);
  std::optional<TCheckProgressWindow> progress;
  MSG message;
  while (!Check.HasEnded() && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == timer) {
      // The first tick, after 500 ms, opens the progress window and sets the same timer to 100 ms.
      // If the window cannot be made, progress still holds an object, so later ticks do not try
      // again.
      if (!progress) {
        progress.emplace(Window_, Font_, Check);
        ::SetTimer(nullptr, timer, ProgressStepMs, nullptr);
      }
      progress->ShowShareRead();
      continue;
    }
    // Keys for the progress window, Esc among them, are used up here and reach the check through
    // its Handle.
    if (progress && progress->TakesDialogMessage(message)) continue;
    // Catches Esc while there is no progress window, or when the key goes to another window of
    // this thread.
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) Check.Cancel();
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  ::KillTimer(nullptr, timer);
  // Enabled before the progress window goes, so that the system hands the activation back to
  // this window rather than to another program's.
  ::EnableWindow(Window_, TRUE);
  progress.reset();
  ::SetForegroundWindow(Window_);
}

// Posts rather than sends, so the caller goes on without waiting for the window's thread.
void TfrmCompareBoundaries::CheckEnded() {
  // Wakes up the message loop of WaitFor.
  ::PostMessageW(Window_, WM_CHECK_ENDED, 0, 0);
}

void TfrmCompareBoundaries::ShowFields(const std::array<TExtremeTexts, 4>& Rows) {
  for (int row = 0; row < 4; ++row) {
    // Rows must be in the order of the field layout in TControlId: the node of Rows[2] goes to 200
    // + 5 * 2 + 1 = 211.
    const TExtremeTexts& texts = Rows[static_cast<std::size_t>(row)];
    SetText(::GetDlgItem(Window_, FieldId(row, 0)), texts.RelativeDifference);
    SetText(::GetDlgItem(Window_, FieldId(row, 1)), texts.Node);
    SetText(::GetDlgItem(Window_, FieldId(row, 2)), texts.Specified);
    SetText(::GetDlgItem(Window_, FieldId(row, 3)), texts.Calculated);
    SetText(::GetDlgItem(Window_, FieldId(row, 4)), texts.MatchingDigits);
  }
}

void TfrmCompareBoundaries::ShowNotesLine(const std::string& Line) {
  HWND notes = ::GetDlgItem(Window_, idNotes);
  SetText(notes, Line);
  // Handle reads this too, to show the hand cursor only over a line with text.
  HasNotes_ = !Line.empty();
  // Empty, the line takes neither clicks nor the focus.
  LONG_PTR style = ::GetWindowLongPtrW(notes, GWL_STYLE);
  style = HasNotes_ ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
  ::SetWindowLongPtrW(notes, GWL_STYLE, style);
}

void TfrmCompareBoundaries::Beep() { ::MessageBeep(MB_OK); }

// The qualifier reaches the free function, which the member of the same name hides here.
void TfrmCompareBoundaries::ShowBox(const TBoxText& Box) { win32::ShowBox(Window_, Box); }

}  // namespace zelvane::win32
