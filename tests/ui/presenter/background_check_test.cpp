// A check on a thread of its own: how far it has read, its end told once from its thread,
// and cancelling it wherever it stands.
#include "background_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "check_errors.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "progress_gate.h"
#include "test_files.h"

namespace zelvane {
namespace {

using testing::FakeReader;
using testing::FakeReaderRecord;
using testing::ResetFakeReader;
using testing::TFakeReaderSetup;

// Blocks of 100 nodes, read in many blocks by one thread.
std::string NodeFile(int Steps) {
  // Each node has pressure 1 and concentration 0.5, the very values SetUp specifies, so no block
  // differs from the lists.
  std::string content = testing::Head2D;
  for (int step = 1; step <= Steps; ++step) {
    content += testing::Step(std::to_string(step));
    for (int node = 0; node < 100; ++node) content += testing::Line2D("1.0E+00", "5.0E-01");
  }
  return content;
}

// The boundary lists come from a fake reader, so model.inp is never written; only the node file is
// real, 400 steps of 100 nodes. Its progress reports go through gate_, where a test can hold the
// check halfway. The check's thread uses gate_ and ended_, which is why each test keeps its check
// local: it is gone before these members are.
class BackgroundCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDirectory_ = std::filesystem::current_path();
    node_ = dir_.Write("model.nod", NodeFile(400));
    TFakeReaderSetup setup;
    setup.NodeCount = 100;
    setup.PresNodes = {{0, 1.0, 0.0}};
    setup.ConcNodes = {{99, 0.5}};
    ResetFakeReader(setup);
    options_.Reader = &FakeReader();
    options_.NodeFile.Threads = 1;
    options_.NodeFile.Progress = [this](uint64_t Read, uint64_t Size) { gate_.Hold(Read, Size); };
  }
  // Runs before dir_ is destroyed, so the working directory is not inside the folder when that is
  // removed.
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  std::string Input() const { return (dir_.Path() / "model.inp").string(); }

  testing::TTempDir dir_;
  std::string node_;
  std::filesystem::path savedDirectory_;
  TCheckOptions options_;
  testing::TProgressGate gate_;
  std::atomic<int> ended_{0};
  std::atomic<bool> endedOnOwnThread_{false};
};

TEST_F(BackgroundCheck, TellsHowFarItHasReadAndItsEndOnceFromItsThread) {
  const std::thread::id test = std::this_thread::get_id();
  TBackgroundCheck check(Input(), node_, options_, [&] {
    ++ended_;
    endedOnOwnThread_ = std::this_thread::get_id() != test;
  });
  // From here to Release the pass stands still past half of the file, so the three expectations
  // below do not race with the reading.
  gate_.WaitUntilHeld();
  EXPECT_FALSE(check.HasEnded());
  EXPECT_GE(check.ShareRead(), 0.5);
  EXPECT_LT(check.ShareRead(), 1.0);
  gate_.Release();

  // Must come after Release, as Results returns only once the check has ended; the end callback
  // has run by then too.
  const TCheckResults results = check.Results();
  EXPECT_TRUE(check.HasEnded());
  EXPECT_EQ(check.ShareRead(), 1.0);
  // All steps differ from the lists equally, by nothing, and the first of them is kept as the
  // largest.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.TimeStep, 1);
  EXPECT_EQ(ended_, 1);
  EXPECT_TRUE(endedOnOwnThread_);
}

TEST_F(BackgroundCheck, CancelledWhileReadingItGivesNoResults) {
  TBackgroundCheck check(Input(), node_, options_, [&] { ++ended_; });
  gate_.WaitUntilHeld();
  // Cancelling before letting go makes sure that it meets a running check; the other way round the
  // check could end first.
  check.Cancel();
  gate_.Release();
  EXPECT_THROW(check.Results(), ECheckCancelled);
  EXPECT_TRUE(check.Cancelled());
  EXPECT_EQ(ended_, 1);
  EXPECT_THAT(FakeReaderRecord().Calls, ::testing::Contains("ReadInputFile " + Input()));
}

// The user may cancel the moment the check ends: cancelled, it shows nothing.
TEST_F(BackgroundCheck, CancelledAfterItsEndItGivesNoResultsEither) {
  // Without a progress callback nothing holds the pass, so the check runs to its end by itself.
  options_.NodeFile.Progress = nullptr;
  TBackgroundCheck check(Input(), node_, options_, [&] { ++ended_; });
  while (!check.HasEnded()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  check.Cancel();
  EXPECT_THROW(check.Results(), ECheckCancelled);
}

// The node file is never written, and the end callback is left empty. ADD_FAILURE catches the case
// in which Results returns without throwing.
TEST_F(BackgroundCheck, AFailureComesAsItWas) {
  options_.NodeFile.Progress = nullptr;
  TBackgroundCheck check(Input(), (dir_.Path() / "missing.nod").string(), options_, {});
  try {
    check.Results();
    ADD_FAILURE() << "no failure";
  } catch (const ECheckFailure& failure) {
    EXPECT_EQ(failure.Message(), "File not found");
  }
}

// Going away with its window, a check still running is cancelled and its thread waited for.
TEST_F(BackgroundCheck, DroppedWhileReadingItStopsAndIsWaitedFor) {
  std::thread release;
  {
    TBackgroundCheck check(Input(), node_, options_, [&] { ++ended_; });
    gate_.WaitUntilHeld();
    // At the end of this block the check's destructor waits for the held pass, so the gate has to
    // be opened from another thread. The 20 milliseconds give the destructor time to begin first.
    release = std::thread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      gate_.Release();
    });
  }
  release.join();
  // Read right after the check is gone: a dropped check still tells its end, once, before its
  // destructor returns.
  EXPECT_EQ(ended_, 1);
  EXPECT_THAT(FakeReaderRecord().Calls, ::testing::Contains("ReadInputFile " + Input()));
}

}  // namespace
}  // namespace zelvane
