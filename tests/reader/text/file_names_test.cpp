// File names travel as 8-bit text and reach the system as the names they stand for.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "test_files.h"
#include "text/file_names.h"
#include "text/line_file.h"

namespace zelvane::reader {
namespace {

// "Želva 龜.inp" in UTF-8.
const std::string Utf8Name = "\xC5\xBD" "elva \xE9\xBE\x9C.inp";

TEST(FileNames, ANameInAnyScriptOpensTheFileItNames) {
  testing::TTempDir dir;
  const std::filesystem::path path = dir.Path() / SystemPathOf(Utf8Name);
  std::ofstream(path, std::ios::binary) << "one line\n";
  EXPECT_EQ(FileNameOf(path.filename()), Utf8Name);

  TLineFile file(FileNameOf(path));
  ASSERT_TRUE(file.IsOpen()) << file.FailureReason();
  EXPECT_EQ(file.Name(), Utf8Name);
  std::string_view line;
  ASSERT_TRUE(file.NextLine(line));
  EXPECT_EQ(line, "one line");
}

#ifdef _WIN32
TEST(FileNames, WindowsTakesUtf8AndElseTheAnsiCodePage) {
  EXPECT_EQ(WideFileName(Utf8Name), L"\u017Delva \u9F9C.inp");
  EXPECT_EQ(Utf8Of(L"\u017Delva \u9F9C.inp"), Utf8Name);
  // A program built for 8-bit names passes "été.inp" in its code page: not UTF-8.
  if (::GetACP() != 1252)
    GTEST_SKIP() << "the system's ANSI code page is " << ::GetACP() << ", not 1252";
  EXPECT_EQ(WideFileName("\xE9t\xE9.inp"), L"\u00E9t\u00E9.inp");
}
#endif

}  // namespace
}  // namespace zelvane::reader
