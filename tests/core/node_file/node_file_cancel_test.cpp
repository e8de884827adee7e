// A check cancelled while it reads the node file, with one thread, two and many: it stops
// at the next block or piece, ends with ECheckCancelled and leaves nothing behind, neither a
// thread, an open file, the reader library open nor a file written.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "check_errors.h"
#include "check_run.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane {
namespace {

using testing::FakeReader;
using testing::FakeReaderRecord;
using testing::ResetFakeReader;
using testing::TFakeReaderSetup;

constexpr int32_t Nodes = 200;

// Where a data line of LongLineBytes blanks behind its fields stands: the middle step's
// tenth node.
constexpr int LongLineNode = 10;

// Complete blocks of Nodes lines, Steps of them; one data line of the middle step goes on
// for LongLineBytes blanks, as a crashed run's lines may. Where the blanks start is put in
// BlanksFrom.
std::string NodeFileOf(int Steps, std::size_t LongLineBytes, uint64_t& BlanksFrom) {
  std::string content = testing::Head2D;
  const std::string line = testing::Line2D("1.000000E+00", "5.000000E-01");
  for (int step = 1; step <= Steps; ++step) {
    content += testing::Step(std::to_string(step));
    for (int node = 0; node < Nodes; ++node) {
      if (LongLineBytes != 0 && step == (Steps + 1) / 2 && node == LongLineNode) {
        content += line.substr(0, line.size() - 1);
        BlanksFrom = content.size();
        content.append(LongLineBytes, ' ');
        content += '\n';
      } else {
        content += line;
      }
    }
  }
  return content;
}

// Where the flag is set: before the check starts, or at one of the progress reports of the
// node file pass (counted from 1; the last one is that of the file's end).
enum class ECancelPoint { BeforeTheCheck, AtTheFirstReport, HalfWay, AtTheLastReport };

struct TCancelCase {
  std::string Name;
  int Steps;
  unsigned Threads;
  // 0: the default pieces, shared out only from the default size on.
  std::size_t ChunkBytes;
  std::size_t LongLineBytes;
  ECancelPoint Point;
};

void PrintTo(const TCancelCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<TCancelCase> CancelCases() {
  struct TReading {
    const char* Name;
    int Steps;
    unsigned Threads;
    std::size_t ChunkBytes;
    std::size_t LongLineBytes = 0;
  };
  // About 0.6 MB in small pieces; and about 10 MB, above the size from which the pass is
  // shared out, in its default pieces. A line of 3 MB makes most of the reading one line.
  constexpr std::size_t LongLine = std::size_t{3} << 20;
  const TReading readings[] = {
      {"one thread", 50, 1, 0},
      {"two threads in small pieces", 50, 2, 4096},
      {"eight threads in small pieces", 50, 8, 4096},
      {"one thread on a large file", 800, 1, 0},
      {"two threads on a large file", 800, 2, 0},
      {"eight threads on a large file", 800, 8, 0},
      {"one thread across a long line", 50, 1, 0, LongLine},
      {"two threads across a long line", 50, 2, 4096, LongLine},
  };
  const std::pair<ECancelPoint, const char*> points[] = {
      {ECancelPoint::BeforeTheCheck, "cancelled before the check"},
      {ECancelPoint::AtTheFirstReport, "cancelled at the first report"},
      {ECancelPoint::HalfWay, "cancelled half way"},
      {ECancelPoint::AtTheLastReport, "cancelled at the last report"},
  };
  std::vector<TCancelCase> cases;
  for (const TReading& reading : readings)
    for (const auto& [point, said] : points)
      cases.push_back({std::string(reading.Name) + ", " + said, reading.Steps, reading.Threads,
                       reading.ChunkBytes, reading.LongLineBytes, point});
  return cases;
}

// The threads of the process, where the system tells them.
std::size_t ThreadCount() {
#ifdef __linux__
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(tasks, std::filesystem::directory_iterator()));
#else
  return 0;
#endif
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& Folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class NodeFileCancel : public ::testing::TestWithParam<TCancelCase> {
 protected:
  void SetUp() override {
    savedDirectory_ = std::filesystem::current_path();
    nodeFile_ = dir_.Write("model.nod",
                           NodeFileOf(GetParam().Steps, GetParam().LongLineBytes, longLineStart_));
    longLineEnd_ = longLineStart_ + GetParam().LongLineBytes;
  }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  // Runs the check, setting Cancel at report CancelAt (0: before it starts; none: never), and
  // records every report.
  void Check(std::optional<std::size_t> CancelAt) {
    TFakeReaderSetup setup;
    setup.NodeCount = Nodes;
    setup.PresNodes = {{0, 1.0, 0.0}, {Nodes - 1, 1.0, 0.0}};
    setup.ConcNodes = {{7, 0.5}};
    ResetFakeReader(setup);
    reports_.clear();
    cancel_ = CancelAt == std::size_t{0};
    TCheckOptions options;
    options.Reader = &FakeReader();
    options.NodeFile.Threads = GetParam().Threads;
    options.NodeFile.ChunkBytes = GetParam().ChunkBytes;
    if (GetParam().ChunkBytes != 0) options.NodeFile.ParallelFromBytes = 0;
    options.NodeFile.Cancel = &cancel_;
    options.NodeFile.Progress = [this, CancelAt](uint64_t Read, uint64_t) {
      reports_.push_back(Read);
      if (CancelAt && reports_.size() == *CancelAt) cancel_ = true;
    };
    RunBoundaryCheck((dir_.Path() / "model.inp").string(), nodeFile_, options);
  }

  testing::TTempDir dir_;
  std::string nodeFile_;
  std::filesystem::path savedDirectory_;
  std::atomic<bool> cancel_{false};
  std::vector<uint64_t> reports_;
  uint64_t longLineStart_ = 0;
  uint64_t longLineEnd_ = 0;
};

TEST_P(NodeFileCancel, StopsAtTheNextPieceAndLeavesNothingBehind) {
  Check(std::nullopt);
  const std::size_t reportsOfAWholePass = reports_.size();
  ASSERT_GE(reportsOfAWholePass, 4u) << "the file is read in several blocks";
  EXPECT_TRUE(std::is_sorted(reports_.begin(), reports_.end())) << "the progress went back";
  if (GetParam().LongLineBytes != 0) {
    // Reading a line of gigabytes takes as long as a file of them: the progress moves on
    // through it, and a cancel half way falls inside it.
    const auto inLine = std::count_if(reports_.begin(), reports_.end(), [this](uint64_t Read) {
      return Read > longLineStart_ && Read < longLineEnd_;
    });
    EXPECT_GT(inLine, static_cast<std::ptrdiff_t>(reportsOfAWholePass / 2));
  }

  std::size_t cancelAt = 0;
  switch (GetParam().Point) {
    case ECancelPoint::BeforeTheCheck:
      cancelAt = 0;
      break;
    case ECancelPoint::AtTheFirstReport:
      cancelAt = 1;
      break;
    case ECancelPoint::HalfWay:
      cancelAt = reportsOfAWholePass / 2;
      break;
    case ECancelPoint::AtTheLastReport:
      cancelAt = reportsOfAWholePass;
      break;
  }
  const std::size_t threadsBefore = ThreadCount();
  const std::vector<std::filesystem::path> filesBefore = FilesIn(dir_.Path());

  EXPECT_THROW(Check(cancelAt), ECheckCancelled);

  // No block or piece is handed on after the flag is seen.
  EXPECT_EQ(reports_.size(), cancelAt);
  const auto& calls = FakeReaderRecord().Calls;
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& call) { return call.starts_with("ReadInputFile "); }),
            1);
  EXPECT_FALSE(testing::ProcessHasFileOpen(nodeFile_));
  EXPECT_EQ(ThreadCount(), threadsBefore) << "a thread of the pass outlived it";
  EXPECT_EQ(FilesIn(dir_.Path()), filesBefore);

  // The same pass without the flag still runs to its end afterwards.
  Check(std::nullopt);
  EXPECT_EQ(reports_.size(), reportsOfAWholePass);
}

INSTANTIATE_TEST_SUITE_P(ThreadsAndPoints, NodeFileCancel, ::testing::ValuesIn(CancelCases()),
                         [](const ::testing::TestParamInfo<TCancelCase>& info) {
                           return testing::SentenceName(info.param.Name);
                         });

}  // namespace
}  // namespace zelvane
