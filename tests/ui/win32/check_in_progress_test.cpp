// The Windows window while a long check runs: its progress window, the main window that takes
// no input meanwhile, and each way a user can end the check before its end.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <winioctl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "control_ids.h"
#include "frmAboutUnit.h"
#include "main_window_support.h"
#include "test_files.h"
#include "test_names.h"
#include "wide_text.h"
#include "window_design.h"
#include "window_driver.h"

namespace zelvane::testing {
namespace {

// The lines of NUL bytes behind the example's head: 64 GB in all, minutes of reading, while
// only the blocks of their line feeds take room on the disk.
constexpr uint64_t NulLineLength = uint64_t{16} << 20;
constexpr int NulLines = 4096;

// The example's node file down to its first time step, then the lines of NUL bytes. They stand
// outside every block, so the check reads them all, and then finds nothing compared.
void WriteLongNodeFile(const std::filesystem::path& Path) {
  std::ifstream example(std::filesystem::path(ExampleFile(L"coastal.nod")), std::ios::binary);
  std::string head;
  for (std::string line; std::getline(example, line) && line.rfind("## TIME STEP", 0) != 0;)
    head += line + '\n';
  if (head.empty()) throw std::runtime_error("cannot read the example's node file");

  const HANDLE file = ::CreateFileW(Path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + Path.string());
  // Without it the system would fill the gaps with zeros on the disk.
  DWORD returned = 0;
  ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  DWORD written = 0;
  bool done = ::WriteFile(file, head.data(), static_cast<DWORD>(head.size()), &written, nullptr);
  for (int line = 1; done && line <= NulLines; ++line) {
    const uint64_t at = head.size() + line * NulLineLength - 1;
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(at);
    done = ::SetFilePointerEx(file, to, nullptr, FILE_BEGIN) &&
           ::WriteFile(file, "\n", 1, &written, nullptr);
  }
  ::CloseHandle(file);
  if (!done) throw std::runtime_error("cannot write " + Path.string());
}

class CheckInProgress : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Folder_ = std::make_unique<TTempDir>();
    std::filesystem::copy_file(std::filesystem::path(ExampleFile(L"coastal.inp")),
                               Folder_->Path() / "long.inp");
    WriteLongNodeFile(Folder_->Path() / "long.nod");
  }
  static void TearDownTestSuite() { Folder_.reset(); }

  // Fields the user has typed into, then the long check started; its progress window once
  // it shows.
  HWND StartTheLongCheck() {
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 5; ++column)
        ::SendMessageW(App_.Control(win32::FieldId(row, column)), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(L"before"));
    const std::wstring input = (Folder_->Path() / "long.inp").wstring();
    const std::wstring node = (Folder_->Path() / "long.nod").wstring();
    if (!PressSelectFilesAndChoose(App_, input, node)) return nullptr;
    HWND progress = nullptr;
    WaitUntil([&] {
      progress = FindProcessWindow(App_.ProcessId(), win32::ProgressWindowClass);
      return progress != nullptr;
    });
    return progress;
  }

  static int BarPosition(HWND Progress) {
    return static_cast<int>(
        ::SendMessageW(::GetDlgItem(Progress, win32::idProgressBar), PBM_GETPOS, 0, 0));
  }

  static std::unique_ptr<TTempDir> Folder_;
  TRunningZelvane App_{ZelvaneExe()};
};
std::unique_ptr<TTempDir> CheckInProgress::Folder_;

TEST_F(CheckInProgress, ShowsTheShareReadWhileTheMainWindowTakesNoInput) {
  HWND progress = StartTheLongCheck();
  ASSERT_NE(progress, nullptr) << "no progress window";
  EXPECT_EQ(TextOf(progress), L"Zelvane");
  EXPECT_EQ(::GetWindow(progress, GW_OWNER), App_.Main());
  EXPECT_EQ(TextOf(::GetDlgItem(progress, win32::idProgressText)), L"Reading the node file");
  EXPECT_EQ(TextOf(::GetDlgItem(progress, IDCANCEL)), L"Cancel");
  EXPECT_EQ(TextOf(App_.Main()), L"Zelvane long.inp long.nod");

  // The share read grows, and stays short of the whole.
  const int first = BarPosition(progress);
  EXPECT_TRUE(WaitUntil([&] { return BarPosition(progress) > first; }));
  // Asked without a place to write to, which would lie in this process, the bar gives the
  // top of its range.
  const auto top = static_cast<int>(
      ::SendMessageW(::GetDlgItem(progress, win32::idProgressBar), PBM_GETRANGE, FALSE, 0));
  EXPECT_LT(BarPosition(progress), top);

  // The window's thread goes on answering, and its window takes no input.
  EXPECT_NE(::SendMessageTimeoutW(App_.Main(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr), 0);
  EXPECT_FALSE(::IsWindowEnabled(App_.Main()));
  ClickWithMouse(App_.Control(win32::idButton1));
  ClickWithMouse(App_.Control(win32::idAbout));
  ClickWithMouse(App_.Control(win32::idInputValuesOnly));
  ClickWithMouse(App_.Control(win32::FieldId(0, 4)));
  TypeKey('X');
  Press(App_.Control(win32::idButton1));
  Press(App_.Control(win32::idAbout));
  EXPECT_FALSE(WaitUntil(
      [&] {
        return FindProcessWindow(App_.ProcessId(), L"#32770") != nullptr ||
               FindProcessWindow(App_.ProcessId(), win32::AboutWindowClass) != nullptr;
      },
      1));
  EXPECT_TRUE(::IsWindow(progress)) << "the check still runs";

  TypeKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(progress); }));
  // What was clicked and typed during the check stays undone.
  EXPECT_FALSE(WaitUntil(
      [&] {
        return FindProcessWindow(App_.ProcessId(), L"#32770") != nullptr ||
               FindProcessWindow(App_.ProcessId(), win32::AboutWindowClass) != nullptr;
      },
      1));
  EXPECT_TRUE(::IsWindowEnabled(App_.Main()));
  HWND choice = App_.Control(win32::idInputValuesOnly);
  EXPECT_EQ(::SendMessageW(choice, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(AllFieldsHold(App_, L"before"));

  // The same clicks and keys reach the window again once the check has ended.
  ClickWithMouse(choice);
  EXPECT_TRUE(WaitUntil([&] { return ::SendMessageW(choice, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
  HWND field = App_.Control(win32::FieldId(0, 4));
  ClickWithMouse(field);
  TypeKey('X');
  EXPECT_TRUE(WaitUntil([&] { return TextOf(field).find(L'x') != std::wstring::npos; }));
}

// A way to end the check while it runs, and whether it ends the application as well.
struct TEnding {
  const char* Name;
  void (*End)(const TRunningZelvane& App, HWND Progress);
  bool EndsTheApplication;
};

void PrintTo(const TEnding& Ending, std::ostream* Out) { *Out << Ending.Name; }

const TEnding Endings[] = {
    {"the Cancel button clicked with the mouse",
     [](const TRunningZelvane&, HWND Progress) {
       ClickWithMouse(::GetDlgItem(Progress, IDCANCEL));
     },
     false},
    {"the Cancel button pressed by an assistive tool",
     [](const TRunningZelvane&, HWND Progress) { Press(::GetDlgItem(Progress, IDCANCEL)); }, false},
    {"Esc typed in the progress window", [](const TRunningZelvane&, HWND) { TypeKey(VK_ESCAPE); },
     false},
    {"Enter typed in the progress window", [](const TRunningZelvane&, HWND) { TypeKey(VK_RETURN); },
     false},
    {"the progress window closed with Alt F4",
     [](const TRunningZelvane&, HWND) { TypeKey(VK_F4, {VK_MENU}); }, false},
    {"the main window closed",
     [](const TRunningZelvane& App, HWND) { ::PostMessageW(App.Main(), WM_CLOSE, 0, 0); }, true},
};

class EndingACheck : public CheckInProgress, public ::testing::WithParamInterface<TEnding> {};

TEST_P(EndingACheck, StopsItAtOnceAndLeavesTheFieldsAsTheyWere) {
  const TEnding& ending = GetParam();
  HWND progress = StartTheLongCheck();
  ASSERT_NE(progress, nullptr) << "no progress window";
  const std::wstring notesLine = TextOf(App_.Control(win32::idNotes));
  // Under way, and long before it could have read its file.
  ASSERT_TRUE(WaitUntil([&] { return BarPosition(progress) > 0; }));
  ending.End(App_, progress);
  if (ending.EndsTheApplication) {
    EXPECT_TRUE(App_.Ended());
    return;
  }
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(progress); })) << "the check still runs";
  EXPECT_TRUE(::IsWindowEnabled(App_.Main()));
  // A cancelled check shows nothing: no box, the fields as they were, the caption naming the
  // files of the check.
  EXPECT_FALSE(
      WaitUntil([&] { return FindProcessWindow(App_.ProcessId(), L"#32770") != nullptr; }, 1));
  EXPECT_TRUE(AllFieldsHold(App_, L"before"));
  EXPECT_EQ(TextOf(App_.Control(win32::idNotes)), notesLine);
  EXPECT_EQ(TextOf(App_.Main()), L"Zelvane long.inp long.nod");
  EXPECT_FALSE(App_.Ended(0));

  // The window is idle again: Select Files opens its dialog.
  Press(App_.Control(win32::idButton1));
  HWND input = App_.WaitForDialog(win32::Wide(design::InputFileDialog.Title));
  EXPECT_NE(input, nullptr);
  if (input != nullptr) ::PostMessageW(input, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingACheck, ::testing::ValuesIn(Endings),
                         [](const ::testing::TestParamInfo<TEnding>& Info) {
                           return SentenceName(Info.param.Name);
                         });

}  // namespace
}  // namespace zelvane::testing
