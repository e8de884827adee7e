// The Windows window when the boundary reader refuses the input file: the "Error" box with the
// reader's own account under its details, and the main window as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "control_ids.h"
#include "main_window_support.h"
#include "test_files.h"
#include "test_names.h"
#include "wide_text.h"
#include "window_driver.h"

namespace zelvane::testing {
namespace {

// One refusal to provoke: what lies on the disk, and the two texts the box must then hold. Both
// texts are looked up by whole equality, so a changed word or line number in the reader's message
// fails the case.
struct TReaderErrorCase {
  const char* Name;
  // Has to end in an extension of four characters with its dot, since the test cuts the last four
  // to name the node file.
  const char* InputName;
  // None: the file does not exist.
  std::optional<std::string> InputText;
  const wchar_t* BoxText;
  const wchar_t* Account;
};

// GoogleTest finds this by the argument's namespace and prints the sentence in place of the
// struct's raw bytes.
void PrintTo(const TReaderErrorCase& Case, std::ostream* Out) { *Out << Case.Name; }

const TReaderErrorCase ReaderErrorCases[] = {
    {"an input file that does not exist", "missing.inp", std::nullopt, L"Error 1",
     L"missing.inp: the file cannot be opened (No such file or directory)"},
    {"an input file that ends before Dataset 2A", "broken.inp", "Title one\nTitle two\n",
     L"Error 2", L"broken.inp, line 2: Dataset 2A: the file ends before the dataset is complete"},
    {"an input file of a model version the reader does not read", "newer.inp",
     "Title one\nTitle two\n'HALVO VERSION 9.9 SOLUTE TRANSPORT'\n", L"Error 5",
     L"newer.inp, line 3: Dataset 2A: the version '9.9' in 'HALVO VERSION 9.9 SOLUTE "
     L"TRANSPORT' is not 2.0, 2.1 or 2.2"},
};

// The box's static control that holds Text, shown or not; none when no control does.
HWND StaticHolding(HWND Box, const std::wstring& Text) {
  for (HWND control : ChildControls(Box, L"Static"))
    if (TextOf(control) == Text) return control;
  return nullptr;
}

// SS_ICON is a value within the type bits and no flag of its own, so the style is masked first and
// then compared whole.
bool HasIcon(HWND Box) {
  for (HWND control : ChildControls(Box, L"Static"))
    if ((::GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return true;
  return false;
}

// The button that shows and hides the details: the box's one button besides OK.
HWND DetailsButton(HWND Box) {
  for (HWND control : ChildControls(Box, L"Button"))
    if (::GetDlgCtrlID(control) != IDOK && ::IsWindowVisible(control)) return control;
  return nullptr;
}

class ReaderErrorBox : public ::testing::TestWithParam<TReaderErrorCase> {
 protected:
  // Members are destroyed in reverse order, so App_ goes before the folder that holds its input
  // file.
  TTempDir folder_;
  TRunningZelvane App_{ZelvaneExe()};
};

TEST_P(ReaderErrorBox, ShowsTheCodeWithTheReadersAccountUnderItsDetailsAndChangesNoField) {
  const TReaderErrorCase& c = GetParam();
  // Filled fields and a notes line come first: against a window still at its zeros, a refusal that
  // wiped the fields would go unnoticed.
  ASSERT_TRUE(CheckTheExample(App_));
  const TFieldTexts fields = FieldTexts(App_);
  const std::wstring notesLine = TextOf(App_.Control(win32::idNotes));
  ASSERT_NE(notesLine, L"") << "the example leaves notes";

  // Without a text only the path is formed, and the file stays absent.
  const std::string input = c.InputText ? folder_.Write(c.InputName, *c.InputText)
                                        : (folder_.Path() / c.InputName).string();
  std::string nodeName = c.InputName;
  // "broken.inp" becomes "broken.nod". No case writes that file, as the box expected is about the
  // input file alone.
  nodeName.replace(nodeName.size() - 4, 4, ".nod");
  const std::wstring node = win32::Wide((folder_.Path() / nodeName).string());
  ASSERT_TRUE(PressSelectFilesAndChoose(App_, win32::Wide(input), node));
  const TBox box = WaitForBox(App_);
  ASSERT_NE(box.Window, nullptr) << "no box titled with the application's title";
  // The caption names the files of the refused check, although the fields still show the example's
  // result.
  const std::wstring caption =
      L"Zelvane " + win32::Wide(c.InputName) + L' ' + win32::Wide(nodeName);
  EXPECT_EQ(TextOf(App_.Main()), caption);
  EXPECT_FALSE(::IsWindowEnabled(App_.Main())) << "the main window takes no input meanwhile";

  // Centred on the screen, as the details open below the text.
  RECT place;
  ::GetWindowRect(box.Window, &place);
  // Halves are kept by dividing by 2.0, so an odd sum such as 1921 gives 960.5; two pixels of
  // rounding are let through.
  EXPECT_NEAR((place.left + place.right) / 2.0, ::GetSystemMetrics(SM_CXSCREEN) / 2.0, 2);
  EXPECT_NEAR((place.top + place.bottom) / 2.0, ::GetSystemMetrics(SM_CYSCREEN) / 2.0, 2);

  // Skipping only here keeps the checks of caption, disabled window and place in force on such a
  // system. Under Wine the texts must be found in controls.
  if (!UnderWine() && ChildControls(box.Window, L"Static").empty())
    GTEST_SKIP() << "this system's task dialog draws its texts itself: no control holds them";
  HWND text = StaticHolding(box.Window, c.BoxText);
  ASSERT_NE(text, nullptr) << win32::Utf8(box.Texts);
  EXPECT_TRUE(::IsWindowVisible(text));
  EXPECT_FALSE(HasIcon(box.Window)) << "the box has no icon";
  // The account waits under the details until they are asked for.
  HWND account = StaticHolding(box.Window, c.Account);
  ASSERT_NE(account, nullptr) << win32::Utf8(box.Texts);
  EXPECT_FALSE(::IsWindowVisible(account));
  HWND details = DetailsButton(box.Window);
  ASSERT_NE(details, nullptr) << "no button that shows the details";
  Press(details);
  // The same control found while hidden has to become visible, so the handle taken before the
  // press is kept.
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(account) != FALSE; }));
  EXPECT_TRUE(::IsWindowVisible(text));

  CloseBox(box);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box.Window); }));
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(App_.Main()) != FALSE; }));
  // This wait is meant to run out; it ends early only when another dialog comes up.
  EXPECT_FALSE(
      WaitUntil([&] { return FindProcessWindow(App_.ProcessId(), L"#32770") != nullptr; }, 1))
      << "one box only";
  EXPECT_EQ(FieldTexts(App_), fields);
  EXPECT_EQ(TextOf(App_.Control(win32::idNotes)), notesLine);
  EXPECT_EQ(TextOf(App_.Main()), caption);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReaderErrorBox, ::testing::ValuesIn(ReaderErrorCases),
                         [](const ::testing::TestParamInfo<TReaderErrorCase>& Info) {
                           // Test names take no spaces or punctuation, so the sentence is turned
                           // into a valid name.
                           return SentenceName(Info.param.Name);
                         });

}  // namespace
}  // namespace zelvane::testing
