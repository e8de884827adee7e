// Whole checks through the reader library HalvoReader22 itself.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "check_errors.h"
#include "check_run.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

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
  const TCheckResults results = RunBoundaryCheck(input, node, {});

  // The same check with the eleven entries of Dataset 19 handed out by a stand-in.
  testing::TFakeReaderSetup setup;
  setup.NodeCount = 231;
  setup.PresNodes = testing::HenryPressureEntries();
  testing::ResetFakeReader(setup);
  TCheckOptions options;
  options.Reader = &testing::FakeReader();
  const TCheckResults expected = RunBoundaryCheck(input, node, options);

  for (auto extreme : {&TCheckResults::MaxPres, &TCheckResults::MinPres, &TCheckResults::MaxConc,
                       &TCheckResults::MinConc}) {
    EXPECT_EQ((results.*extreme).RelativeDifference, (expected.*extreme).RelativeDifference);
    EXPECT_EQ((results.*extreme).NodeIndex, (expected.*extreme).NodeIndex);
    EXPECT_EQ((results.*extreme).Specified, (expected.*extreme).Specified);
    EXPECT_EQ((results.*extreme).Calculated, (expected.*extreme).Calculated);
  }
  EXPECT_EQ(results.MaxPres.NodeIndex, 220);
  EXPECT_EQ(results.MinPres.NodeIndex, 225);
  EXPECT_TRUE(results.PressureCompared);
  EXPECT_FALSE(results.ConcentrationCompared);
}

// The same run printed with a node number column first reads to exactly the same results.
TEST_F(CheckRunWithLibrary, HenryRunWithANodeNumberColumn) {
  const auto runs = testing::RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are not present";
  const std::string input = (runs / "henry" / "henry.inp").string();
  const TCheckResults plain = RunBoundaryCheck(input, (runs / "henry" / "henry.nod").string(), {});
  const TCheckResults numbered =
      RunBoundaryCheck(input, (runs / "henry" / "henry-node-column.nod").string(), {});
  for (auto extreme : {&TCheckResults::MaxPres, &TCheckResults::MinPres, &TCheckResults::MaxConc,
                       &TCheckResults::MinConc}) {
    EXPECT_EQ((numbered.*extreme).RelativeDifference, (plain.*extreme).RelativeDifference);
    EXPECT_EQ((numbered.*extreme).NodeIndex, (plain.*extreme).NodeIndex);
    EXPECT_EQ((numbered.*extreme).Specified, (plain.*extreme).Specified);
    EXPECT_EQ((numbered.*extreme).Calculated, (plain.*extreme).Calculated);
  }
  EXPECT_EQ(numbered.PressureCompared, plain.PressureCompared);
}

TEST_F(CheckRunWithLibrary, ReaderErrorCarriesTheLibrarysAccount) {
  testing::TTempDir dir;
  const std::string input = dir.Write("short.inp", "Title one\nTitle two\n");
  const std::string node = dir.Write("short.nod", "");
  try {
    RunBoundaryCheck(input, node, {});
    ADD_FAILURE() << "no reader error";
  } catch (const EReaderError& e) {
    EXPECT_EQ(e.Code(), 2);
    EXPECT_STREQ(e.what(), "Error 2");
    EXPECT_THAT(e.Detail(), ::testing::StartsWith("short.inp, line "));
  }
  try {
    RunBoundaryCheck((dir.Path() / "absent.inp").string(), node, {});
    ADD_FAILURE() << "no reader error";
  } catch (const EReaderError& e) {
    EXPECT_EQ(e.Code(), 1);
    EXPECT_THAT(e.Detail(), ::testing::HasSubstr("absent.inp"));
  }
}

}  // namespace
}  // namespace zelvane
