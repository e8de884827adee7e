// The Windows window as a user meets it: started as Zelvane.exe and driven from outside
// through the Windows API.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "control_ids.h"
#include "designed_controls.h"
#include "frmAboutUnit.h"
#include "main_window_support.h"
#include "program_run.h"
#include "wide_text.h"
#include "window_design.h"
#include "window_driver.h"

namespace zelvane::testing {
namespace {

using win32::FieldId;
using win32::LabelId;
using win32::Wide;

// The first four rows of zelvane-check's table, cut at its headings' columns.
TFieldTexts CheckProgramRows(const std::string& InputFile) {
  // Gives the texts the window is measured against, from a run of the command line on the same
  // input file.
  const TProgramRun run = RunProgram(ZELVANE_CHECK_PROGRAM, {InputFile}, ".");
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < run.Out.size();) {
    const std::size_t end = run.Out.find('\n', start);
    lines.push_back(run.Out.substr(start, end - start));
    // A last line without a line feed is taken whole by the substr above. The loop must end here,
    // since npos + 1 wraps to 0 and would start the output over.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  TFieldTexts rows;
  // The headings are lines[1] and the rows lines[2] to lines[5], so six lines are the least. A
  // shorter output gives empty texts, which then differ from filled fields and fail the
  // comparison.
  if (lines.size() < 6) return rows;
  const std::string& heading = lines[1];
  // Six headings for five columns: the sixth is not read as a column and only marks where the
  // fifth ends.
  const char* headings[] = {"Relative Difference", "Node Numbers", "Specified Value",
                            "Calculated Value", "Matching Digits", "Absolute Difference"};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column) {
      // A cell runs from the start of its own heading to the start of the next, so the cut holds
      // only while the values stay within their heading's columns.
      const std::size_t from = heading.find(headings[column]);
      const std::size_t to = heading.find(headings[column + 1]);
      std::string cell = lines[2 + row].substr(from, to - from);
      // Only blanks at the end go: "12.5  " has its last other character at index 3 and is cut at
      // 4. For a blank cell npos + 1 is 0, and the whole cell is erased.
      cell.erase(cell.find_last_not_of(' ') + 1);
      rows[row][column] = win32::Wide(cell);
    }
  return rows;
}

// ---------------------------------------------------------------- the window as it opens

class MainWindowAtStart : public ::testing::Test {
 protected:
  // One application serves the whole suite, as its tests only read the window. A test that typed,
  // clicked or moved something would change what the later ones find and belongs in another
  // fixture.
  static void SetUpTestSuite() { App_ = std::make_unique<TRunningZelvane>(ZelvaneExe()); }
  static void TearDownTestSuite() { App_.reset(); }
  static std::unique_ptr<TRunningZelvane> App_;
};
std::unique_ptr<TRunningZelvane> MainWindowAtStart::App_;

TEST_F(MainWindowAtStart, HasTheCaptionTheOuterSizeAndTheFieldsAtZero) {
  EXPECT_EQ(TextOf(App_->Main()), Wide(design::MainTitle));
  RECT outer;
  ::GetWindowRect(App_->Main(), &outer);
  // GetWindowRect includes the frame and the title bar, so this is the outer size and not that of
  // the client area.
  EXPECT_EQ(outer.right - outer.left, design::MainOuterSize.Width);
  EXPECT_EQ(outer.bottom - outer.top, design::MainOuterSize.Height);
  EXPECT_TRUE(FieldsAllZero(*App_));
  EXPECT_EQ(TextOf(App_->Control(win32::idNotes)), L"");
}

TEST_F(MainWindowAtStart, TabsFromSelectFilesThroughTheFieldsColumnByColumnToTheChoiceAndAbout) {
  std::vector<int> expected = {win32::idButton1};
  // The column is the outer loop, so the order runs down each column: (0,0), (1,0), (2,0), (3,0),
  // then (0,1).
  for (int column = 0; column < 5; ++column)
    for (int row = 0; row < 4; ++row) expected.push_back(FieldId(row, column));
  // The notes line takes no focus while it is empty.
  expected.push_back(win32::idInputValuesOnly);
  expected.push_back(win32::idAbout);
  std::vector<int> order = {win32::idButton1};
  HWND control = App_->Control(win32::idButton1);
  // GetNextDlgTabItem only tells which control would come next and moves no focus, so the shared
  // window stays as it was. The button, twenty fields, the choice and About make 23 entries,
  // reached in 22 steps.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    control = ::GetNextDlgTabItem(App_->Main(), control, FALSE);
    order.push_back(::GetDlgCtrlID(control));
  }
  EXPECT_EQ(order, expected);
  // After the last control the order wraps round to the first, so nothing else can stand behind
  // About.
  EXPECT_EQ(::GetNextDlgTabItem(App_->Main(), control, FALSE), App_->Control(win32::idButton1))
      << "About is last";
}

// A control of the design, and the identifier the window gives it.
struct TControlPlace {
  TDesignedControl Design;
  int Id;
};

void PrintTo(const TControlPlace& Control, std::ostream* Out) { *Out << Control.Design.Name; }

// Links the design, which knows controls by name, to the window, which knows them by number. A
// control added to the design needs its name matched here, or it gets 0 and no real control is
// looked up for it.
int ControlId(const std::string& Name) {
  if (Name == design::SelectFilesButton.Name) return win32::idButton1;
  if (Name == design::AboutButton.Name) return win32::idAbout;
  for (int number = 1; number <= 9; ++number)
    if (Name == "Label" + std::to_string(number)) return LabelId(number);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column)
      if (Name == design::FieldName(row, column)) return FieldId(row, column);
  return 0;
}

// The application comes from the fixture and the control from the parameter. The suite functions
// are inherited, so this suite starts an application of its own in the shared pointer and ends it
// after its last control.
class ControlPlaces : public MainWindowAtStart,
                      public ::testing::WithParamInterface<TControlPlace> {};

TEST_P(ControlPlaces, StandsWhereTheDesignPutsItWithItsText) {
  const TDesignedControl& c = GetParam().Design;
  HWND control = App_->Control(GetParam().Id);
  ASSERT_NE(control, nullptr);
  const RECT place = PlaceOf(control);
  EXPECT_EQ(place.left, c.Place.Left);
  EXPECT_EQ(place.top, c.Place.Top);
  // The height must match for each control, whereas the width is compared only as strictly as the
  // design's Size asks.
  EXPECT_EQ(place.bottom - place.top, c.Place.Height);
  // Labels size themselves to their text in the window's font; the note keeps its design
  // width unless the face's letters need more for two lines.
  if (c.Size == EDesignedSize::Exact) {
    EXPECT_EQ(place.right - place.left, c.Place.Width);
  }
  if (c.Size == EDesignedSize::AtLeastTheWidth) {
    EXPECT_GE(place.right - place.left, c.Place.Width);
  }
  EXPECT_EQ(TextOf(control), Wide(*c.Text));
}

// Runs while GoogleTest registers its tests, before an application is started, so it may use the
// design alone and no window.
std::vector<TControlPlace> AllControlPlaces() {
  std::vector<TControlPlace> places;
  for (TDesignedControl& control : DesignedControls()) {
    // Taken before the control is moved into the list, as the move may leave its name empty.
    const int id = ControlId(control.Name);
    places.push_back({std::move(control), id});
  }
  return places;
}

// The design's names serve as test names unchanged, so each must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, ControlPlaces, ::testing::ValuesIn(AllControlPlaces()),
                         [](const auto& Info) { return Info.param.Design.Name; });

TEST_F(MainWindowAtStart, TheNoteWrapsOnTwoLinesAndTheChoiceAndNotesLineStandRightOfIt) {
  const RECT note = PlaceOf(App_->Control(LabelId(9)));
  EXPECT_GE(note.right - note.left, design::Note.Place.Width);
  // The note can grow past its design width in some fonts and then pushes its neighbours right.
  // Were Left 300 and Gap 8, a note ending at 310 would put them at 318, and one ending at 280
  // would leave them at 300.
  const int left =
      std::max(design::BottomRow.Left, static_cast<int>(note.right) + design::BottomRow.Gap);
  const RECT choice = PlaceOf(App_->Control(win32::idInputValuesOnly));
  EXPECT_EQ(choice.left, left);
  EXPECT_EQ(choice.top, design::BottomRow.FirstLineTop);
  EXPECT_EQ(TextOf(App_->Control(win32::idInputValuesOnly)), Wide(design::InputValuesOnlyCaption));
  const RECT notes = PlaceOf(App_->Control(win32::idNotes));
  EXPECT_EQ(notes.left, left);
  EXPECT_EQ(notes.top, design::BottomRow.SecondLineTop);
  // The right edge is fixed, so a wide note makes the notes line narrower and does not push it
  // under About.
  EXPECT_EQ(notes.right, design::BottomRow.Right) << "up to the About button";
  EXPECT_LE(choice.right, design::BottomRow.Right);
}

// ---------------------------------------------------------------- Select Files

class SelectFiles : public ::testing::Test {
 protected:
  // Each test gets a fresh application, since a check changes the caption, the fields and the file
  // proposed next.
  TRunningZelvane App_{ZelvaneExe()};

  HWND OpenInputDialog() {
    Press(App_.Control(win32::idButton1));
    return App_.WaitForDialog(Wide(design::InputFileDialog.Title));
  }
};

TEST_F(SelectFiles, CancelledAtTheInputFileAsksNothingMoreAndChangesNothing) {
  HWND input = OpenInputDialog();
  ASSERT_NE(input, nullptr);
  ::PostMessageW(input, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(input); }));
  // #32770 is the window class of Windows dialogs, so this catches the node file dialog as well as
  // a message box. The wait is expected to run out.
  EXPECT_FALSE(WaitUntil(
      [&] { return FindProcessWindow(App_.ProcessId(), L"#32770") != nullptr; }, 1));
  EXPECT_EQ(TextOf(App_.Main()), Wide(design::MainTitle));
  EXPECT_TRUE(FieldsAllZero(App_));
}

TEST_F(SelectFiles, ProposesTheNodeFileBesideTheInputAndCancelledThereChangesNothing) {
  HWND input = OpenInputDialog();
  ASSERT_NE(input, nullptr);
  TRunningZelvane::ChooseInOpenDialog(input, ExampleFile(L"coastal.inp"));
  HWND node = App_.WaitForDialog(Wide(design::NodeFileDialog.Title));
  ASSERT_NE(node, nullptr);
  const std::wstring proposed = TRunningZelvane::OpenDialogFileName(node);
  // The dialog's name box may hold the full path or the bare name, and either shows the right
  // proposal.
  EXPECT_TRUE(proposed == ExampleFile(L"coastal.nod") || proposed == L"coastal.nod")
      << win32::Utf8(proposed);
  ::PostMessageW(node, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(node); }));
  // The input file was already chosen here, yet the caption must not name it: the files count only
  // once both are chosen.
  EXPECT_EQ(TextOf(App_.Main()), Wide(design::MainTitle));
  EXPECT_TRUE(FieldsAllZero(App_));
}

TEST_F(SelectFiles, TheExampleFillsTheFieldsAsTheCommandLineWritesThemAndNamesTheFiles) {
  HWND input = OpenInputDialog();
  ASSERT_NE(input, nullptr);
  TRunningZelvane::ChooseInOpenDialog(input, ExampleFile(L"coastal.inp"));
  HWND node = App_.WaitForDialog(Wide(design::NodeFileDialog.Title));
  ASSERT_NE(node, nullptr);
  TRunningZelvane::ChooseInOpenDialog(node, ExampleFile(L"coastal.nod"));
  ASSERT_TRUE(WaitUntil([&] { return !FieldsAllZero(App_); }));
  EXPECT_EQ(TextOf(App_.Main()), L"Zelvane coastal.inp coastal.nod");
  // Texts are compared and not numbers, so the window has to show the same digits and the same
  // notation as the command line.
  EXPECT_EQ(FieldTexts(App_), CheckProgramRows(win32::Utf8(ExampleFile(L"coastal.inp"))));
  EXPECT_NE(TextOf(App_.Control(win32::idNotes)), L"") << "the example leaves notes";

  // The notes line opens the notes, the advice on GNUU among them.
  Press(App_.Control(win32::idNotes));
  const TBox notes = WaitForBox(App_);
  ASSERT_NE(notes.Window, nullptr);
  EXPECT_NE(notes.Texts.find(L"GNUU"), std::wstring::npos) << win32::Utf8(notes.Texts);
  CloseBox(notes);
  // The box has to be gone before Select Files is pressed again, so that the next dialog is not
  // opened over it.
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(notes.Window); }));

  // The input dialog reopens on the file chosen last.
  input = OpenInputDialog();
  ASSERT_NE(input, nullptr);
  const std::wstring last = TRunningZelvane::OpenDialogFileName(input);
  EXPECT_TRUE(last == ExampleFile(L"coastal.inp") || last == L"coastal.inp") << win32::Utf8(last);
  ::PostMessageW(input, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// The user's decimal separator for as long as it lives, the former one back afterwards.
class TUserDecimalSeparator {
 public:
  // The former separator is read before the new one is set. SetLocaleInfoW changes the setting of
  // the user and not only of this process, so other programs see it until the destructor runs.
  explicit TUserDecimalSeparator(const wchar_t* Separator) {
    // Windows allows at most four characters for this setting, the closing NUL included, so eight
    // are enough.
    wchar_t former[8] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, former, 8);
    Former_ = former;
    ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, Separator);
  }
  ~TUserDecimalSeparator() { ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, Former_.c_str()); }
  // A copy would put the former separator back at its own end, while the first object is still
  // meant to hold the new one.
  TUserDecimalSeparator(const TUserDecimalSeparator&) = delete;
  TUserDecimalSeparator& operator=(const TUserDecimalSeparator&) = delete;

 private:
  std::wstring Former_;
};

TEST_F(SelectFiles, ANodeFileTypedThatDoesNotExistFailsWithAStopBoxEndingInAPeriod) {
  HWND input = OpenInputDialog();
  ASSERT_NE(input, nullptr);
  TRunningZelvane::ChooseInOpenDialog(input, ExampleFile(L"coastal.inp"));
  HWND node = App_.WaitForDialog(Wide(design::NodeFileDialog.Title));
  ASSERT_NE(node, nullptr);
  // The name is typed, not picked, so it reaches the application although no such file is in the
  // folder.
  TRunningZelvane::ChooseInOpenDialog(node, ExampleFile(L"missing.nod"));
  const TBox box = WaitForBox(App_);
  ASSERT_NE(box.Window, nullptr) << "no box titled with the application's title";
  // Texts joins the box's texts with line feeds, so the message is searched for within it, its
  // period included.
  EXPECT_NE(box.Texts.find(L"File not found."), std::wstring::npos) << win32::Utf8(box.Texts);
  EXPECT_FALSE(::IsWindowEnabled(App_.Main())) << "the main window takes no input meanwhile";
  CloseBox(box);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box.Window); }));
  // The caption takes the names once both files are chosen, so it names them even when the check
  // fails.
  EXPECT_EQ(TextOf(App_.Main()), L"Zelvane coastal.inp missing.nod");
  EXPECT_TRUE(FieldsAllZero(App_));
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(App_.Main()) != FALSE; }));
}

// The example checked through the dialogs; the fields then compared with the command line's
// rows, written with Separator.
void CheckTheExampleWith(TRunningZelvane& App, wchar_t Separator) {
  ASSERT_TRUE(CheckTheExample(App));
  auto expected = CheckProgramRows(win32::Utf8(ExampleFile(L"coastal.inp")));
  for (auto& row : expected)
    for (std::wstring& text : row)
      for (wchar_t& c : text)
        if (c == L'.') c = Separator;
  EXPECT_EQ(FieldTexts(App), expected);
}

TEST(DecimalSeparator, TheOneOfTheUsersSettingsAtStartIsWrittenInTheFields) {
  // Set before the application starts, so it reads the comma at its start. Being declared first,
  // it also outlives the application.
  const TUserDecimalSeparator comma(L",");
  TRunningZelvane app(ZelvaneExe());
  CheckTheExampleWith(app, L',');
}

TEST(DecimalSeparator, ASettingChangedWhileTheWindowRunsIsReadAgain) {
  if (UnderWine())
    GTEST_SKIP() << "Wine keeps a process's regional settings as they were when it started";
  // The reverse order of the test above: the application starts with the former separator, and
  // only then does the setting change. SetLocaleInfoW tells no window of it, so the test sends the
  // message with "intl", the name for regional settings. It is sent and not posted, so that it is
  // handled before the check begins.
  TRunningZelvane app(ZelvaneExe());
  const TUserDecimalSeparator comma(L",");
  ::SendMessageTimeoutW(app.Main(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
  CheckTheExampleWith(app, L',');
}

// ---------------------------------------------------------------- About and closing

class AboutWindow : public ::testing::Test {
 protected:
  TRunningZelvane App_{ZelvaneExe()};

  // Null when the window does not show in time, which the caller must check. Class and title both
  // have to match.
  HWND ShowAbout() {
    Press(App_.Control(win32::idAbout));
    HWND about = nullptr;
    WaitUntil([&] {
      about =
          FindProcessWindow(App_.ProcessId(), win32::AboutWindowClass, Wide(design::AboutTitle));
      return about != nullptr;
    });
    return about;
  }
  void Close(HWND About) {
    Press(::GetDlgItem(About, win32::idAboutClose));
    // Waits until the window no longer shows, which holds whether it is hidden or destroyed.
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(About); }));
  }
};

TEST_F(AboutWindow, ShowsTheFileVersionOfTheExecutableCentredOverTheMainWindow) {
  HWND about = ShowAbout();
  ASSERT_NE(about, nullptr);
  // A fixed text: it must change together with the version in the executable, and an installed
  // program named for the tests must carry it too.
  EXPECT_EQ(TextOf(::GetDlgItem(about, win32::idAboutVersion)), L"2.2.0.0");
  EXPECT_EQ(TextOf(::GetDlgItem(about, win32::idAboutLabel1)),
            Wide(design::AboutVersionLabel.Caption));
  EXPECT_EQ(TextOf(::GetDlgItem(about, win32::idAboutLabel2)),
            Wide(design::AboutModelLabel.Caption));
  EXPECT_EQ(TextOf(::GetDlgItem(about, win32::idAboutClose)),
            Wide(design::AboutCloseButton.Caption));
  RECT client;
  ::GetClientRect(about, &client);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  EXPECT_EQ(client.right, design::AboutClientSize.Width);
  EXPECT_EQ(client.bottom, design::AboutClientSize.Height);
  RECT main;
  RECT own;
  ::GetWindowRect(App_.Main(), &main);
  ::GetWindowRect(about, &own);
  // Half the difference in width is added to the main window's left edge: at 100 with a width of
  // 800, an About window 300 wide stands at 100 + 250 = 350. A result below 0 becomes 0, so the
  // window does not start off the screen's left edge. 0L matches the type of RECT's members, as
  // std::max needs both alike.
  EXPECT_EQ(own.left, std::max(0L, main.left + (main.right - main.left - (own.right - own.left)) / 2));
  EXPECT_EQ(own.top, std::max(0L, main.top + (main.bottom - main.top - (own.bottom - own.top)) / 2));
  EXPECT_FALSE(::IsWindowEnabled(App_.Main()));
  Close(about);
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(App_.Main()) != FALSE; }));
}

// The counterpart of ControlId for the About window, with 0 for a name it does not know. The pairs
// refer to the design's controls and do not copy them.
int AboutControlId(const std::string& Name) {
  const std::pair<const design::TControl&, int> ids[] = {
      {design::AboutPicture, win32::idAboutImage},
      {design::AboutVersionLabel, win32::idAboutLabel1},
      {design::AboutVersion, win32::idAboutVersion},
      {design::AboutModelLabel, win32::idAboutLabel2},
      {design::AboutLink, win32::idAboutLink},
      {design::AboutCloseButton, win32::idAboutClose}};
  for (const auto& [control, id] : ids)
    if (Name == control.Name) return id;
  return 0;
}

TEST_F(AboutWindow, EveryControlStandsWhereTheDesignPutsItWithItsText) {
  HWND about = ShowAbout();
  ASSERT_NE(about, nullptr);
  for (const TDesignedControl& c : DesignedAboutControls()) {
    // One test walks all the controls, so a failure needs the control's name added to tell which
    // one it was.
    SCOPED_TRACE(c.Name);
    HWND control = ::GetDlgItem(about, AboutControlId(c.Name));
    ASSERT_NE(control, nullptr);
    const RECT place = PlaceOf(control);
    EXPECT_EQ(place.left, c.Place.Left);
    EXPECT_EQ(place.top, c.Place.Top);
    // A control sized by its text has no fixed height here, so only its place and its text are
    // compared.
    if (c.Size != EDesignedSize::OfItsText) {
      EXPECT_EQ(place.bottom - place.top, c.Place.Height);
    }
    if (c.Size == EDesignedSize::Exact) {
      EXPECT_EQ(place.right - place.left, c.Place.Width);
    }
    // Some controls may have no designed text, and reading it unasked would dereference an empty
    // optional.
    if (c.Text) {
      EXPECT_EQ(TextOf(control), Wide(*c.Text));
    }
  }
  Close(about);
}

TEST_F(AboutWindow, ComesBackWhereItWasLeftAndEscapeDoesNotCloseIt) {
  HWND about = ShowAbout();
  ASSERT_NE(about, nullptr);
  ::SetWindowPos(about, nullptr, 31, 47, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_ASYNCWINDOWPOS);
  // With SWP_ASYNCWINDOWPOS the move is only handed to the window's own thread, so the test waits
  // for it to arrive; closing earlier could store the old place.
  ASSERT_TRUE(WaitUntil([&] {
    RECT own;
    ::GetWindowRect(about, &own);
    return own.left == 31 && own.top == 47;
  }));
  ::PostMessageW(::GetDlgItem(about, win32::idAboutClose), WM_KEYDOWN, VK_ESCAPE, 0);
  // Expected to run out with the window still showing. The key was posted to the Close button
  // itself, so the keyboard focus plays no part.
  EXPECT_FALSE(WaitUntil([&] { return !::IsWindowVisible(about); }, 1));
  Close(about);
  // The handle is fetched anew, so the test holds whether the window was kept hidden or created
  // again.
  about = ShowAbout();
  ASSERT_NE(about, nullptr);
  RECT own;
  ::GetWindowRect(about, &own);
  EXPECT_EQ(own.left, 31);
  EXPECT_EQ(own.top, 47);
}

TEST(ClosingTheMainWindow, EndsTheApplication) {
  TRunningZelvane app(ZelvaneExe());
  ::PostMessageW(app.Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.Ended());
}

}  // namespace
}  // namespace zelvane::testing
