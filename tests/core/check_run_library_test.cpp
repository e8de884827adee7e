// Whole checks through the reader library HalvoReader22 itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "check_errors.h"
#include "check_run.h"
#include "result_texts.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

// The four relative extremes, the first four rows the shells show.
std::span<const TResultRow> RelativeRows() { return std::span(ResultRows).first(4); }

// The working directory belongs to the whole process, so it is saved before each test and put back
// after it. TearDown also runs when an assertion has ended a test early.
class CheckRunWithLibrary : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(saved_); }
  std::filesystem::path saved_;
};

TEST_F(CheckRunWithLibrary, HenryRunEndToEnd) {
  const auto runs = testing::RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are not present";
  const std::string input = (runs / "henry" / "henry.inp").string();
  const std::string node = (runs / "henry" / "henry.nod").string();
  // The empty options name no reader, so this check uses the default one.
  const TCheckResults results = RunBoundaryCheck(input, node, {});

  // The same check with the eleven entries of Dataset 19 handed out by a stand-in.
  testing::TFakeReaderSetup setup;
  setup.NodeCount = 231;
  setup.PresNodes = testing::HenryPressureEntries();
  testing::ResetFakeReader(setup);
  TCheckOptions options;
  options.Reader = &testing::FakeReader();
  // Both checks get the same paths and parse the same node file; only the source of the specified
  // values differs. A mismatch below therefore points to what the reader handed out.
  const TCheckResults expected = RunBoundaryCheck(input, node, options);

  for (const TResultRow& row : RelativeRows()) {
    // Both checks do the same arithmetic on the same numbers, so even the doubles must be equal. A
    // tolerance could hide a value read slightly wrong.
    EXPECT_EQ(ExtremeOf(results, row).RelativeDifference, ExtremeOf(expected, row).RelativeDifference);
    EXPECT_EQ(ExtremeOf(results, row).NodeIndex, ExtremeOf(expected, row).NodeIndex);
    EXPECT_EQ(ExtremeOf(results, row).Specified, ExtremeOf(expected, row).Specified);
    EXPECT_EQ(ExtremeOf(results, row).Calculated, ExtremeOf(expected, row).Calculated);
  }
  // Indices count from zero: 220 is node 221 and 225 is node 226.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.NodeIndex, 220);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Min.NodeIndex, 225);
  EXPECT_TRUE(results.Lists[TBoundaryList::Pressure].Compared);
  EXPECT_FALSE(results.Lists[TBoundaryList::Concentration].Compared);
}

// The same run printed with a node number column first reads to exactly the same results.
TEST_F(CheckRunWithLibrary, HenryRunWithANodeNumberColumn) {
  const auto runs = testing::RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are not present";
  const std::string input = (runs / "henry" / "henry.inp").string();
  const TCheckResults plain = RunBoundaryCheck(input, (runs / "henry" / "henry.nod").string(), {});
  const TCheckResults numbered =
      RunBoundaryCheck(input, (runs / "henry" / "henry-node-column.nod").string(), {});
  for (const TResultRow& row : RelativeRows()) {
    EXPECT_EQ(ExtremeOf(numbered, row).RelativeDifference, ExtremeOf(plain, row).RelativeDifference);
    EXPECT_EQ(ExtremeOf(numbered, row).NodeIndex, ExtremeOf(plain, row).NodeIndex);
    EXPECT_EQ(ExtremeOf(numbered, row).Specified, ExtremeOf(plain, row).Specified);
    EXPECT_EQ(ExtremeOf(numbered, row).Calculated, ExtremeOf(plain, row).Calculated);
  }
  EXPECT_EQ(numbered.Lists[TBoundaryList::Pressure].Compared,
            plain.Lists[TBoundaryList::Pressure].Compared);
}

TEST_F(CheckRunWithLibrary, ReaderErrorCarriesTheLibrarysAccount) {
  testing::TTempDir dir;
  // The input breaks off after its two titles, which the reader reports as code 2.
  const std::string input = dir.Write("short.inp", "Title one\nTitle two\n");
  const std::string node = dir.Write("short.nod", "");
  try {
    RunBoundaryCheck(input, node, {});
    // Reached only when nothing was thrown; an exception of an unrelated type passes the handler
    // and fails the test by itself.
    ADD_FAILURE() << "no reader error";
  } catch (const EReaderError& e) {
    EXPECT_EQ(e.Code(), 2);
    EXPECT_STREQ(e.what(), "Error 2");
    // The detail starts with the bare file name, without its folder. The line number is left open.
    EXPECT_THAT(e.Detail(), ::testing::StartsWith("short.inp, line "));
  }
  try {
    // The node file still exists here, so only the absent input can cause the error, now with code
    // 1.
    RunBoundaryCheck((dir.Path() / "absent.inp").string(), node, {});
    ADD_FAILURE() << "no reader error";
  } catch (const EReaderError& e) {
    EXPECT_EQ(e.Code(), 1);
    EXPECT_THAT(e.Detail(), ::testing::HasSubstr("absent.inp"));
  }
}

}  // namespace
}  // namespace zelvane
