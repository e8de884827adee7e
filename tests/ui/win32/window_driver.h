// Drives the built Zelvane.exe from another process through the Windows API, as a user's
// assistive tool would: finds its windows and controls, reads their places and texts, presses
// buttons and fills in its dialogs.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace zelvane::testing {

// Polls Condition until it holds or Seconds have passed; gives its last answer.
bool WaitUntil(const std::function<bool()>& Condition, double Seconds = 30);

// The text of a window of any process.
std::wstring TextOf(HWND Window);
// A control's place in its parent's client area.
RECT PlaceOf(HWND Control);
// Window's child controls of the given class, in their order, hidden ones too.
std::vector<HWND> ChildControls(HWND Window, const wchar_t* Class);
// The texts of Window's visible child controls of the given class, in their order.
std::vector<std::wstring> ChildTexts(HWND Window, const wchar_t* Class);

// A window of Process's with Class and, unless empty, Title, that is visible.
HWND FindProcessWindow(DWORD Process, const wchar_t* Class, const std::wstring& Title = {});

// Sends a button's click as its parent receives it, without waiting for what it starts.
void Press(HWND Button);

// Input as the system delivers it, to whatever window is under the pointer or has the keyboard
// focus: a left click in the middle of Control, and a key typed while the keys Held are down.
void ClickWithMouse(HWND Control);
void TypeKey(WORD Key, std::initializer_list<WORD> Held = {});

// The running application, ended when this goes.
class TRunningZelvane {
 public:
  explicit TRunningZelvane(const std::wstring& Executable);
  ~TRunningZelvane();
  TRunningZelvane(const TRunningZelvane&) = delete;
  TRunningZelvane& operator=(const TRunningZelvane&) = delete;

  HWND Main() const { return Main_; }
  DWORD ProcessId() const { return Process_.dwProcessId; }
  HWND Control(int Id) const { return ::GetDlgItem(Main_, Id); }
  // Waits for a visible dialog box of the application with Title.
  HWND WaitForDialog(const std::wstring& Title) const;
  // Fills in an open dialog's file name and confirms it.
  static void ChooseInOpenDialog(HWND Dialog, const std::wstring& FileName);
  static std::wstring OpenDialogFileName(HWND Dialog);
  // Waits until the process has ended, by itself or after the main window is closed.
  bool Ended(double Seconds = 30) const;

 private:
  PROCESS_INFORMATION Process_ = {};
  HWND Main_ = nullptr;
};

}  // namespace zelvane::testing
