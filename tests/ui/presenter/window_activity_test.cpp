// The main window's rules of turn, the same in every window: one thing at a time, and a close
// asked for during a check carried out once the check's handler has returned.
#include "window_activity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "background_check.h"
#include "fake_boundary_reader.h"
#include "test_files.h"

namespace zelvane {
namespace {

class WindowActivity : public ::testing::Test {
 protected:
  void SetUp() override { savedDirectory_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  // A check of files that do not exist: it ends at once, and can be cancelled all the same.
  std::unique_ptr<TBackgroundCheck> NewCheck() {
    testing::ResetFakeReader({});
    TCheckOptions options;
    options.Reader = &testing::FakeReader();
    return std::make_unique<TBackgroundCheck>((dir_.Path() / "model.inp").string(),
                                              (dir_.Path() / "model.nod").string(),
                                              std::move(options), [] {});
  }

  testing::TTempDir dir_;
  std::filesystem::path savedDirectory_;
  int closes_ = 0;
  TWindowActivity activity_{[this] { ++closes_; }};
};

TEST_F(WindowActivity, ClicksWhileSomethingIsUnderWayDoNothingAndWorkAgainAfterwards) {
  std::vector<std::string> ran;
  activity_.Run([&] {
    ran.push_back("check");
    EXPECT_TRUE(activity_.UnderWay());
    activity_.Run([&] { ran.push_back("about"); });
    activity_.Run([&] { ran.push_back("notes"); });
  });
  EXPECT_FALSE(activity_.UnderWay());
  activity_.Run([&] { ran.push_back("about"); });
  EXPECT_EQ(ran, (std::vector<std::string>{"check", "about"}));
}

TEST_F(WindowActivity, AFailureEndsWhatWasUnderWayAndPassesOn) {
  EXPECT_THROW(activity_.Run([] { throw std::runtime_error("Range check error"); }),
               std::runtime_error);
  EXPECT_FALSE(activity_.UnderWay());
  bool ran = false;
  activity_.Run([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(WindowActivity, ClosesAtOnceWhenIdleAndNotWhileADialogOrBoxIsUp) {
  activity_.Run([&] { EXPECT_FALSE(activity_.AskToClose()); });
  EXPECT_EQ(closes_, 0) << "a close refused is not carried out later";
  EXPECT_TRUE(activity_.AskToClose());
  EXPECT_EQ(closes_, 0) << "the window closes itself when told it may";
}

TEST_F(WindowActivity, ClosedDuringACheckCancelsItAndClosesOnceItsHandlerHasReturned) {
  const auto check = NewCheck();
  activity_.Run([&] {
    activity_.WaitFor(*check, [&] {
      EXPECT_FALSE(activity_.AskToClose());
      EXPECT_TRUE(check->Cancelled());
    });
    EXPECT_EQ(closes_, 0) << "the handler finishes first";
  });
  EXPECT_EQ(closes_, 1);
  activity_.Run([] {});
  EXPECT_EQ(closes_, 1) << "closed once";
}

TEST_F(WindowActivity, ACheckWaitedForToItsEndIsNotCancelledByACloseAfterIt) {
  const auto check = NewCheck();
  activity_.Run([&] {
    activity_.WaitFor(*check, [] {});
    // A box after the check: the close is refused, the check left alone.
    EXPECT_FALSE(activity_.AskToClose());
  });
  EXPECT_FALSE(check->Cancelled());
  EXPECT_EQ(closes_, 0);
}

}  // namespace
}  // namespace zelvane
