/*
 * Keeps one About window for the life of its object and shows it modally on demand. The
 * constructor creates it, and during that call Handle receives WM_CREATE and makes the controls,
 * so fonts, picture and link text must be ready beforehand. ShowModal disables the main window and
 * runs a message loop of its own until WM_CLOSE clears Showing_. The contact link is a static
 * control that DrawLink paints and OpenLink hands to the shell.
 */
#include "frmAboutUnit.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <stdexcept>

#include "controls.h"
#include "form_window_proc.h"
#include "version_text.h"
#include "wide_text.h"
#include "window_design.h"
#include "window_font.h"
#include "win32_resources.h"

namespace zelvane::win32 {
namespace {

constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD ExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

TPlace PlaceOf(const design::TControl& Control) {
  const design::TPlace& place = Control.Place;
  return {place.Left, place.Top, place.Width, place.Height};
}

// A static control showing Text from Design's top left, as wide as Text.
HWND NewLabel(HWND Parent, const design::TControl& Design, int Id, HFONT Font,
              const std::wstring& Text) {
  // Made with the design's width first, because TextSize measures in the control's own device
  // context; only then is the final width known.
  HWND label = NewControl(Parent, WC_STATICW, Text.c_str(), SS_LEFT, Id, PlaceOf(Design), Font);
  ::SetWindowPos(label, nullptr, 0, 0, static_cast<int>(TextSize(label, Font, Text).cx),
                 Design.Place.Height, SWP_NOMOVE | SWP_NOZORDER);
  return label;
}

}  // namespace

TfrmAbout::TfrmAbout(HINSTANCE Instance, HWND MainWindow)
    : MainWindow_(MainWindow),
      Font_(NewWindowFont(false)),
      LinkFont_(NewWindowFont(false)),
      Link_(Wide(ZELVANE_CONTACT_EMAIL)) {
  RegisterFormClass<TfrmAbout>(Instance, AboutWindowClass);
  // Loaded before the window, because CreateControls hands it to the image control while
  // CreateWindowExW is still running.
  Picture_ = static_cast<HBITMAP>(
      ::LoadImageW(Instance, MAKEINTRESOURCEW(IDB_ABOUT_PICTURE), IMAGE_BITMAP, 0, 0, 0));

  // The design gives the client area. AdjustWindowRectEx moves left and top below zero, so the
  // outer size is taken as differences.
  RECT outer = {0, 0, design::AboutClientSize.Width, design::AboutClientSize.Height};
  ::AdjustWindowRectEx(&outer, Style, FALSE, ExStyle);
  Window_ = ::CreateWindowExW(ExStyle, AboutWindowClass, Wide(design::AboutTitle).c_str(), Style,
                              0, 0, outer.right - outer.left, outer.bottom - outer.top,
                              MainWindow, nullptr, Instance, this);
  if (Window_ == nullptr) throw std::runtime_error("Cannot create the About window");
}

TfrmAbout::~TfrmAbout() {
  // The window goes first: its controls use the picture and the fonts until then.
  if (Window_ != nullptr) ::DestroyWindow(Window_);
  if (Picture_ != nullptr) ::DeleteObject(Picture_);
  ::DeleteObject(Font_);
  ::DeleteObject(LinkFont_);
}

void TfrmAbout::CreateControls() {
  // The Close button first in the focus order.
  NewControl(Window_, WC_BUTTONW, Wide(design::AboutCloseButton.Caption).c_str(),
             WS_TABSTOP | BS_PUSHBUTTON, idAboutClose, PlaceOf(design::AboutCloseButton), Font_);
  HWND image = NewControl(Window_, WC_STATICW, L"", SS_BITMAP, idAboutImage,
                          PlaceOf(design::AboutPicture), Font_);
  ::SendMessageW(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(Picture_));
  // The picture, which took its own size, in its top left corner of the design's place.
  ::SetWindowPos(image, nullptr, 0, 0, design::AboutPicture.Place.Width,
                 design::AboutPicture.Place.Height, SWP_NOMOVE | SWP_NOZORDER);
  NewLabel(Window_, design::AboutVersionLabel, idAboutLabel1, Font_,
           Wide(design::AboutVersionLabel.Caption));
  NewLabel(Window_, design::AboutVersion, idAboutVersion, Font_,
           FileVersionText(ExecutablePath()));
  NewLabel(Window_, design::AboutModelLabel, idAboutLabel2, Font_,
           Wide(design::AboutModelLabel.Caption));
  // SS_NOTIFY makes the static control report clicks as STN_CLICKED, and SS_OWNERDRAW leaves its
  // painting to WM_DRAWITEM.
  HWND link = NewControl(Window_, WC_STATICW, Link_.c_str(), SS_OWNERDRAW | SS_NOTIFY,
                         idAboutLink, PlaceOf(design::AboutLink), LinkFont_);
  // Sized to its text, the shadow included.
  const SIZE text = TextSize(link, LinkFont_, Link_);
  ::SetWindowPos(link, nullptr, 0, 0, text.cx + 1, text.cy + 1, SWP_NOMOVE | SWP_NOZORDER);
}

LRESULT TfrmAbout::Handle(UINT Message, WPARAM W, LPARAM L) {
  switch (Message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_COMMAND:
      // Sent as WM_CLOSE, so that the button and the title bar's close box take the same path.
      if (LOWORD(W) == idAboutClose && HIWORD(W) == BN_CLICKED) ::SendMessageW(Window_, WM_CLOSE, 0, 0);
      if (LOWORD(W) == idAboutLink && HIWORD(W) == STN_CLICKED) OpenLink();
      // Esc, which the dialog keys turn into IDCANCEL, leaves the window open.
      return 0;
    case WM_DRAWITEM:
      if (W == idAboutLink) {
        DrawLink(*reinterpret_cast<const DRAWITEMSTRUCT*>(L));
        return TRUE;
      }
      break;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(W) == ::GetDlgItem(Window_, idAboutLink)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      // Ends the loop in ShowModal. The main window is enabled before this one hides, so that the
      // activation can go back to it and not to another program's window.
      Showing_ = false;
      ::EnableWindow(MainWindow_, TRUE);
      ::ShowWindow(Window_, SW_HIDE);
      // Not passed on: DefWindowProcW would destroy the window, which is needed for the next
      // showing.
      return 0;
  }
  return ::DefWindowProcW(Window_, Message, W, L);
}

void TfrmAbout::DrawLink(const DRAWITEMSTRUCT& Item) {
  ::FillRect(Item.hDC, &Item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
  ::SetBkMode(Item.hDC, TRANSPARENT);
  HGDIOBJ old = ::SelectObject(Item.hDC, LinkFont_);
  const int length = static_cast<int>(Link_.size());
  // The shadow at the top left, then the text one pixel right and down.
  ::SetTextColor(Item.hDC, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  ::TextOutW(Item.hDC, Item.rcItem.left, Item.rcItem.top, Link_.c_str(), length);
  ::SetTextColor(Item.hDC, RGB(0, 0, 255));
  ::TextOutW(Item.hDC, Item.rcItem.left + 1, Item.rcItem.top + 1, Link_.c_str(), length);
  ::SelectObject(Item.hDC, old);
}

void TfrmAbout::OpenLink() {
  if (Link_.empty()) return;
  const std::wstring target = L"mailto:" + Link_;
  // A link the shell cannot open fails silently.
  ::ShellExecuteW(MainWindow_, nullptr, target.c_str(), L"", L"", SW_SHOWNOACTIVATE);
  ::InvalidateRect(::GetDlgItem(Window_, idAboutLink), nullptr, TRUE);
}

void TfrmAbout::ShowModal() {
  if (!Placed_) {
    Placed_ = true;
    RECT main;
    RECT own;
    ::GetWindowRect(MainWindow_, &main);
    ::GetWindowRect(Window_, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // Centred, but not left of or above the origin: a main window from 100 to 900 and an own width
    // of 300 give 100 + 250 = 350, while one from -400 to 400 gives -150, hence 0.
    const int left = std::max(0L, main.left + (main.right - main.left - width) / 2);
    const int top = std::max(0L, main.top + (main.bottom - main.top - height) / 2);
    ::SetWindowPos(Window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  ::EnableWindow(MainWindow_, FALSE);
  Showing_ = true;
  ::ShowWindow(Window_, SW_SHOW);
  ::SetFocus(::GetDlgItem(Window_, idAboutClose));
  MSG message;
  while (Showing_ && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    // A message taken here has already been processed, so it must not be dispatched again.
    if (::IsDialogMessageW(Window_, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  // GetMessageW has taken WM_QUIT off the queue; posted again, it also ends the message loop
  // further out.
  if (message.message == WM_QUIT) ::PostQuitMessage(static_cast<int>(message.wParam));
  ::EnableWindow(MainWindow_, TRUE);
  ::SetForegroundWindow(MainWindow_);
}

}  // namespace zelvane::win32
