/*
 * Starts the application as a child process and works its windows by handle and message, keeping
 * no state beyond the process handles and the main window. Lookups go by window class, title and
 * owning process, and WaitUntil repeats them because another process opens its windows in its own
 * time. Posted messages cover actions that may open a modal dialog, while SendInput goes through
 * the real pointer and keyboard and so depends on what is in front.
 */
#include "window_driver.h"

#include <chrono>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "control_ids.h"

namespace zelvane::testing {
namespace {

// The file name field of an open dialog: a combo box in the explorer style, an edit field
// in the old style.
constexpr int FileNameCombo = 0x47c;
constexpr int FileNameEdit = 0x480;

// Null when the dialog has neither field.
HWND FileNameField(HWND Dialog) {
  HWND field = ::GetDlgItem(Dialog, FileNameCombo);
  return field != nullptr ? field : ::GetDlgItem(Dialog, FileNameEdit);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& Condition, double Seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
  while (!Condition()) {
    // Asked once more past the deadline, so a condition that came true during the last sleep still
    // counts.
    if (std::chrono::steady_clock::now() > end) return Condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// GetWindowText does not fetch a control's text from another process, so the messages are sent
// directly. A window that hangs gives an empty text instead of blocking the caller.
std::wstring TextOf(HWND Window) {
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutW(Window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
    return {};
  // One more for the terminator, which the copied count leaves out: "abc" has length 3, takes a
  // buffer of 4 and is cut back to 3.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  ::SendMessageTimeoutW(Window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
  text.resize(copied);
  return text;
}

// The RECT is mapped as two points, from the screen (null) to the parent's client area.
RECT PlaceOf(HWND Control) {
  RECT place;
  ::GetWindowRect(Control, &place);
  ::MapWindowPoints(nullptr, ::GetParent(Control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// EnumChildWindows also descends into children of children, so nested controls are found too.
std::vector<HWND> ChildControls(HWND Window, const wchar_t* Class) {
  struct TSearch {
    const wchar_t* Class;
    std::vector<HWND> Controls;
  } search{Class, {}};
  ::EnumChildWindows(
      Window,
      [](HWND Child, LPARAM Data) -> BOOL {
        auto& search = *reinterpret_cast<TSearch*>(Data);
        wchar_t name[64] = {};
        ::GetClassNameW(Child, name, 64);
        // Ignores case, so "BUTTON" finds "Button".
        if (::lstrcmpiW(name, search.Class) == 0) search.Controls.push_back(Child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Controls;
}

std::vector<std::wstring> ChildTexts(HWND Window, const wchar_t* Class) {
  std::vector<std::wstring> texts;
  for (HWND control : ChildControls(Window, Class))
    if (::IsWindowVisible(control)) texts.push_back(TextOf(control));
  return texts;
}

HWND FindProcessWindow(DWORD Process, const wchar_t* Class, const std::wstring& Title) {
  HWND window = nullptr;
  // Each search resumes after the window found last. A null title matches any, whereas an empty
  // string would be compared as a title.
  while ((window = ::FindWindowExW(nullptr, window, Class, Title.empty() ? nullptr : Title.c_str())) !=
         nullptr) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == Process && ::IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Posted, since a sent message would hold the caller until a modal dialog opened by the click is
// closed.
void Press(HWND Button) {
  ::PostMessageW(::GetParent(Button), WM_COMMAND,
                 MAKEWPARAM(::GetDlgCtrlID(Button), BN_CLICKED), reinterpret_cast<LPARAM>(Button));
}

void ClickWithMouse(HWND Control) {
  RECT place;
  ::GetWindowRect(Control, &place);
  // Absolute places run from 0 to 65535 across the primary screen.
  const auto scaled = [](LONG At, int Extent) {
    // Rounds to the nearest step: 960 of 1920 gives 32768. The product fits a 32-bit LONG for
    // places below 32768.
    return static_cast<LONG>((At * 65536 + Extent / 2) / Extent);
  };
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = scaled((place.left + place.right) / 2, ::GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = scaled((place.top + place.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN));
  }
  // The move comes first because the button events act wherever the pointer then is.
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  ::SendInput(3, inputs, sizeof(INPUT));
}

void TypeKey(WORD Key, std::initializer_list<WORD> Held) {
  std::vector<INPUT> inputs;
  const auto key = [&inputs](WORD Code, bool Up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = Code;
    input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  // Held keys go down in order and come up in reverse: Ctrl and Shift with A gives Ctrl, Shift, A
  // down, then A, Shift, Ctrl up.
  for (WORD held : Held) key(held, false);
  key(Key, false);
  key(Key, true);
  for (auto held = std::rbegin(Held); held != std::rend(Held); ++held) key(*held, true);
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TRunningZelvane::TRunningZelvane(const std::wstring& Executable) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  // Quoted so that a path with spaces stays one argument, and held in a string because
  // CreateProcessW may write to the buffer.
  std::wstring command = L"\"" + Executable + L"\"";
  if (!::CreateProcessW(Executable.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &Process_))
    throw std::runtime_error("Zelvane.exe does not start");
  ::WaitForInputIdle(Process_.hProcess, 30000);
  WaitUntil([this] {
    Main_ = FindProcessWindow(Process_.dwProcessId, win32::MainWindowClass);
    return Main_ != nullptr;
  });
  if (Main_ == nullptr) throw std::runtime_error("Zelvane.exe shows no main window");
}

TRunningZelvane::~TRunningZelvane() {
  // A wait of 0 only asks whether the process still runs. TerminateProcess returns before the end,
  // hence the second wait.
  if (::WaitForSingleObject(Process_.hProcess, 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(Process_.hProcess, 1);
    ::WaitForSingleObject(Process_.hProcess, 10000);
  }
  ::CloseHandle(Process_.hThread);
  ::CloseHandle(Process_.hProcess);
}

HWND TRunningZelvane::WaitForDialog(const std::wstring& Title) const {
  HWND dialog = nullptr;
  WaitUntil([&] {
    // "#32770" is the system's class for dialog boxes. Null is returned when none shows up in
    // time.
    dialog = FindProcessWindow(Process_.dwProcessId, L"#32770", Title);
    return dialog != nullptr;
  });
  return dialog;
}

// The name is sent, so it is in place before the posted OK is handled.
void TRunningZelvane::ChooseInOpenDialog(HWND Dialog, const std::wstring& FileName) {
  ::SendMessageW(FileNameField(Dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(FileName.c_str()));
  ::PostMessageW(Dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(Dialog, IDOK)));
}

std::wstring TRunningZelvane::OpenDialogFileName(HWND Dialog) {
  return TextOf(FileNameField(Dialog));
}

bool TRunningZelvane::Ended(double Seconds) const {
  // In milliseconds: 2.5 becomes 2500, and 0 just asks.
  return ::WaitForSingleObject(Process_.hProcess, static_cast<DWORD>(Seconds * 1000)) ==
         WAIT_OBJECT_0;
}

}  // namespace zelvane::testing
