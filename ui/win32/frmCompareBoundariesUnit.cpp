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
#include "window_font.h"

namespace zelvane::win32 {
namespace {

// Including the frame.
constexpr SIZE OuterSize = {907, 212};

// Label1 to Label9 in the order of their numbers.
struct TLabelPlace {
  const wchar_t* Caption;
  TPlace Place;
};
const TLabelPlace LabelPlaces[] = {
    {L"Max Relative Pressure Difference", {2, 31, 203, 17}},
    {L"Node Numbers", {472, 8, 90, 17}},
    {L"Max Relative Concentration/Temperature Difference", {2, 90, 313, 17}},
    {L"Min Relative Pressure Difference", {2, 61, 199, 17}},
    {L"Specified Value", {568, 8, 93, 17}},
    {L"Min Relative Concentration/Temperature Difference", {2, 120, 309, 17}},
    {L"Calculated Value", {680, 8, 101, 17}},
    {L"Matching Digits", {792, 8, 93, 17}},
    {L"Ideal selection of the GNUP and GNUU parameters in Dataset 5 causes the simulated and "
     L"specified values to match in six to eight digits.",
     {0, 144, 417, 34}},
};

const int RowTops[] = {27, 57, 86, 116};
struct TColumnPlace {
  int Left, Width;
};
const TColumnPlace ColumnPlaces[] = {{318, 149}, {470, 91}, {566, 107}, {678, 107}, {790, 99}};
constexpr int FieldHeight = 25;

constexpr TPlace Button1Place = {790, 152, 99, 25};
constexpr TPlace AboutPlace = {704, 152, 75, 25};
// The free part of the bottom row between the note and the About button: the check box on the
// note's first line, the notes line on its second.
constexpr int BottomRowLeft = 424;
constexpr int BottomRowRight = 698;
constexpr int BottomRowGap = 7;
constexpr int FirstLineTop = 144;
constexpr int SecondLineTop = 161;
constexpr int LineHeight = 17;
// What the controls cover, from the client area's top left.
constexpr SIZE Extent = {889, 178};

// The check's end reaches the window's thread as this message.
constexpr UINT WM_CHECK_ENDED = WM_APP + 1;
constexpr UINT ProgressDelayMs = 500;
constexpr UINT ProgressStepMs = 100;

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

// The note's design width, or where the face's letters run wider than the design's, the
// smallest width at which the text still wraps onto two lines.
int TwoLineWidth(HWND Note, HFONT Font, const std::wstring& Text, int DesignWidth) {
  HDC dc = ::GetDC(Note);
  HGDIOBJ old = ::SelectObject(dc, Font);
  TEXTMETRICW metrics = {};
  ::GetTextMetricsW(dc, &metrics);
  auto fits = [&](int Width) {
    RECT area = {0, 0, Width, 0};
    ::DrawTextW(dc, Text.c_str(), static_cast<int>(Text.size()), &area,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return area.bottom < 3 * metrics.tmHeight;
  };
  int width = DesignWidth;
  if (!fits(width)) {
    int narrow = DesignWidth;
    int wide = std::max(DesignWidth, static_cast<int>(TextSize(Note, Font, Text).cx));
    while (wide - narrow > 1) {
      const int middle = narrow + (wide - narrow) / 2;
      (fits(middle) ? wide : narrow) = middle;
    }
    width = wide;
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(Note, dc);
  return width;
}

void SetText(HWND Control, const std::string& Text) {
  ::SetWindowTextW(Control, Wide(Text).c_str());
}

}  // namespace

TfrmCompareBoundaries::TfrmCompareBoundaries(HINSTANCE Instance)
    : Font_(NewWindowFont(false)),
      LinkFont_(NewWindowFont(true)),
      Presenter_(*this, LocaleDecimalSeparator()),
      OpenDialog1(L"Open Halvo Input File",
                  std::wstring(L"Halvo Input files (*.inp)\0*.inp\0All Files (*.*)\0*.*\0", 53)),
      OpenDialog2(L"Open Halvo Node File",
                  std::wstring(L"Halvo node files (*.nod)\0*.nod\0All Files (*.*)\0*.*\0", 52)) {
  RegisterFormClass<TfrmCompareBoundaries>(Instance, MainWindowClass,
                                            ::LoadIconW(Instance, MAKEINTRESOURCEW(1)));

  Window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, MainWindowClass, L"Zelvane",
                              WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, CW_USEDEFAULT,
                              CW_USEDEFAULT, OuterSize.cx, OuterSize.cy, nullptr, nullptr,
                              Instance, this);
  if (Window_ == nullptr) throw std::runtime_error("Cannot create the main window");
}

TfrmCompareBoundaries::~TfrmCompareBoundaries() {
  if (Window_ != nullptr) ::DestroyWindow(Window_);
  ::DeleteObject(Font_);
  ::DeleteObject(LinkFont_);
}

void TfrmCompareBoundaries::CreateControls() {
  // Created in the focus order: Button1, the result fields column by column, the check box,
  // the notes line, btnAbout; the labels take no focus.
  NewControl(Window_, WC_BUTTONW, L"Select Files", WS_TABSTOP | BS_PUSHBUTTON, idButton1,
             Button1Place, Font_);
  for (int column = 0; column < 5; ++column)
    for (int row = 0; row < 4; ++row)
      NewControl(Window_, WC_EDITW, L"0", WS_TABSTOP | ES_AUTOHSCROLL,
                 FieldId(row, column),
                 {ColumnPlaces[column].Left, RowTops[row], ColumnPlaces[column].Width, FieldHeight},
                 Font_, WS_EX_CLIENTEDGE);

  // The labels take the width of their text; the note wraps within its own onto two lines.
  // Labels take no focus, so their place in the creation order does not matter.
  for (int label = 0; label < 9; ++label) {
    HWND control = NewControl(Window_, WC_STATICW, LabelPlaces[label].Caption, SS_LEFT,
                              LabelId(label + 1), LabelPlaces[label].Place, Font_);
    if (label < 8) {
      const int width = static_cast<int>(TextSize(control, Font_, LabelPlaces[label].Caption).cx);
      ::SetWindowPos(control, nullptr, 0, 0, width, LabelPlaces[label].Place.Height,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
  }
  HWND note = ::GetDlgItem(Window_, LabelId(9));
  const TPlace& notePlace = LabelPlaces[8].Place;
  const int noteWidth = TwoLineWidth(note, Font_, LabelPlaces[8].Caption, notePlace.Width);
  ::SetWindowPos(note, nullptr, 0, 0, noteWidth, notePlace.Height, SWP_NOMOVE | SWP_NOZORDER);
  // The check box and the notes line from the design's left edge, or further right where the
  // note's letters run wider.
  const int bottomLeft = std::max(BottomRowLeft, notePlace.Left + noteWidth + BottomRowGap);

  const std::wstring choice = L"Ignore time-dependent boundary files";
  HWND check = NewControl(Window_, WC_BUTTONW, choice.c_str(), WS_TABSTOP | BS_AUTOCHECKBOX,
                          idInputValuesOnly, {bottomLeft, FirstLineTop, 10, LineHeight}, Font_);
  // The box and the gap before the text, then the text; never over the About button, where a
  // face with wider letters than the design's stands in for the window's font.
  const int checkWidth =
      std::min(::GetSystemMetrics(SM_CXMENUCHECK) + 6 + static_cast<int>(TextSize(check, Font_, choice).cx),
               BottomRowRight - bottomLeft);
  ::SetWindowPos(check, nullptr, 0, 0, checkWidth, LineHeight, SWP_NOMOVE | SWP_NOZORDER);
  NewControl(Window_, WC_STATICW, L"", SS_NOTIFY | SS_LEFT, idNotes,
             {bottomLeft, SecondLineTop, BottomRowRight - bottomLeft, LineHeight}, LinkFont_);

  NewControl(Window_, WC_BUTTONW, L"About", WS_TABSTOP | BS_PUSHBUTTON, idAbout, AboutPlace, Font_);
  ::SetFocus(::GetDlgItem(Window_, idButton1));
}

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
      Presenter_.SetDecimalSeparator(LocaleDecimalSeparator());
      break;
    case WM_CHECK_ENDED:
      return 0;
    case WM_CLOSE:
      if (Waiting_ != nullptr) {
        Waiting_->Cancel();
        CloseAfterCheck_ = true;
        return 0;
      }
      if (InProgress_) return 0;
      ::DestroyWindow(Window_);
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
  const LONG_PTR style = ::GetWindowLongPtrW(Window_, GWL_STYLE);
  int width = client.right + ((style & WS_VSCROLL) != 0 ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
  int height = client.bottom + ((style & WS_HSCROLL) != 0 ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
  bool horizontal = width < Extent.cx;
  bool vertical = height < Extent.cy;
  if (horizontal) height -= ::GetSystemMetrics(SM_CYHSCROLL);
  if (!vertical && height < Extent.cy) vertical = true;
  if (vertical) width -= ::GetSystemMetrics(SM_CXVSCROLL);
  if (!horizontal && width < Extent.cx) {
    horizontal = true;
    height -= ::GetSystemMetrics(SM_CYHSCROLL);
  }
  for (int bar : {SB_HORZ, SB_VERT}) {
    const bool shown = bar == SB_HORZ ? horizontal : vertical;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = shown ? (bar == SB_HORZ ? Extent.cx : Extent.cy) - 1 : 0;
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
    case SB_LINEUP: position -= 8; break;
    case SB_LINEDOWN: position += 8; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
  }
  const int last = std::max(0, info.nMax + 1 - static_cast<int>(info.nPage));
  position = std::clamp(position, 0, last);
  info.fMask = SIF_POS;
  info.nPos = position;
  ::SetScrollInfo(Window_, Bar, &info, TRUE);
  LONG& scrolled = Bar == SB_HORZ ? Scrolled_.x : Scrolled_.y;
  const int by = scrolled - position;
  if (by == 0) return;
  scrolled = position;
  ::ScrollWindowEx(Window_, Bar == SB_HORZ ? by : 0, Bar == SB_VERT ? by : 0, nullptr, nullptr,
                   nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void TfrmCompareBoundaries::Button1Click() {
  if (InProgress_) return;
  {
    const TInProgress inProgress(InProgress_);
    Presenter_.SelectFiles();
  }
  if (CloseAfterCheck_) {
    CloseAfterCheck_ = false;
    ::PostMessageW(Window_, WM_CLOSE, 0, 0);
  }
}

void TfrmCompareBoundaries::btnAboutClick() {
  if (InProgress_ || frmAbout_ == nullptr) return;
  const TInProgress inProgress(InProgress_);
  frmAbout_->ShowModal();
}

void TfrmCompareBoundaries::lblNotesClick() {
  if (InProgress_) return;
  const TInProgress inProgress(InProgress_);
  Presenter_.ShowNotes();
}

std::optional<std::string> TfrmCompareBoundaries::ChooseInputFile() {
  const std::optional<std::wstring> chosen = OpenDialog1.Execute(Window_);
  if (!chosen) return std::nullopt;
  return Utf8(*chosen);
}

std::optional<std::string> TfrmCompareBoundaries::ChooseNodeFile(const std::string& Proposed) {
  OpenDialog2.FileName = Wide(Proposed);
  const std::optional<std::wstring> chosen = OpenDialog2.Execute(Window_);
  if (!chosen) return std::nullopt;
  return Utf8(*chosen);
}

void TfrmCompareBoundaries::ShowCaption(const std::string& Caption) { SetText(Window_, Caption); }

void TfrmCompareBoundaries::ShowBusy(bool Busy) {
  Busy_ = Busy;
  POINT cursor;
  ::GetCursorPos(&cursor);
  ::SetCursorPos(cursor.x, cursor.y);  // makes the system ask for the cursor again
  ::SetCursor(::LoadCursorW(nullptr, Busy ? IDC_WAIT : IDC_ARROW));
}

void TfrmCompareBoundaries::WaitFor(TBackgroundCheck& Check) {
  // The window repaints and moves, and takes no input, until the check has ended; Esc cancels
  // it, as the progress window's Cancel does.
  Waiting_ = &Check;
  ::EnableWindow(Window_, FALSE);
  const UINT_PTR timer = ::SetTimer(nullptr, 0, ProgressDelayMs, nullptr);
  std::optional<TCheckProgressWindow> progress;
  MSG message;
  while (!Check.HasEnded() && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == timer) {
      if (!progress) {
        progress.emplace(Window_, Font_, Check);
        ::SetTimer(nullptr, timer, ProgressStepMs, nullptr);
      }
      progress->ShowShareRead();
      continue;
    }
    if (progress && progress->TakesDialogMessage(message)) continue;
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
  Waiting_ = nullptr;
}

void TfrmCompareBoundaries::CheckEnded() {
  // Wakes up the message loop of WaitFor.
  ::PostMessageW(Window_, WM_CHECK_ENDED, 0, 0);
}

void TfrmCompareBoundaries::ShowFields(const std::array<TExtremeTexts, 4>& Rows) {
  for (int row = 0; row < 4; ++row) {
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
  HasNotes_ = !Line.empty();
  // Empty, the line takes neither clicks nor the focus.
  LONG_PTR style = ::GetWindowLongPtrW(notes, GWL_STYLE);
  style = HasNotes_ ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
  ::SetWindowLongPtrW(notes, GWL_STYLE, style);
}

void TfrmCompareBoundaries::Beep() { ::MessageBeep(MB_OK); }

void TfrmCompareBoundaries::ShowBox(const TBoxText& Box) { win32::ShowBox(Window_, Box); }

}  // namespace zelvane::win32
