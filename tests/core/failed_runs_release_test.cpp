// A failed run gives back everything it took: the node file, every input file and the run's
// other files are closed, the reader library holds no lists, and no memory stays allocated,
// also after 1,000 failed runs in a row in one process. The sanitizer build adds
// LeakSanitizer's own check.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "boundary_reader.h"
#include "check_errors.h"
#include "check_run.h"
#include "fake_boundary_reader.h"
#include "reader_input_sketch.h"
#include "test_files.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZELVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVANE_ASAN 1
#endif
#endif
#if defined(ZELVANE_ASAN)
#include <sanitizer/lsan_interface.h>
// Part of the sanitizer runtime's interface; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zelvane {
namespace {

namespace fs = std::filesystem;
using testing::TInputSketch;

// Bytes the allocator has handed out and not had back.
std::size_t HeapInUse() {
#if defined(ZELVANE_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
  std::size_t used = 0;
  _HEAPINFO entry{};
  while (::_heapwalk(&entry) == _HEAPOK)
    if (entry._useflag == _USEDENTRY) used += entry._size;
  return used;
#else
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// Files the process holds open: all of them on Linux; on Windows, which cannot list them
// (and Wine cannot count the handles), those of the folder of the runs' files.
std::size_t OpenFileCount(const fs::path& Folder) {
#ifdef _WIN32
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Folder))
    if (entry.is_regular_file() && testing::ProcessHasFileOpen(entry.path().string())) ++count;
  return count;
#else
  (void)Folder;
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
#endif
}

// The library hands out nothing: checks read through the reader without its state.
bool LibraryHoldsLists() {
  const int32_t first = 0;
  int32_t node = 0;
  double pressure = 1.0;
  double second = 1.0;
  ::getspecpresnodenumber(&first, &node, &pressure, &second);
  return node != -1;
}

std::string Row(std::string_view p) {
  return std::string(31, ' ') + std::string(15 - p.size(), ' ') + std::string(p) +
         "       3.57E-02\n";
}

class FailedRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    const std::string nodes = "## x\n##\n##\n## 2-D\n";
    std::string block = "## TIME STEP        1\n";
    for (int i = 0; i < 6; ++i) block += Row("1.0E+03");
    good_ = dir_.Write("model.inp", TInputSketch().Text());
    // Four complete time steps, then a bad number in the fifth: the lists were fetched and
    // compared before the failure.
    badNumber_ = dir_.Write("bad-number.nod", nodes + block + block + block + block +
                                                  "## TIME STEP        5\n" + Row("1.0E+03") +
                                                  Row("1.5-x"));
    tooManyLines_ = dir_.Write("too-many.nod", nodes + block + Row("1.0E+03"));
    // The input file inserts its nodes from a second file with a bad record: both are open
    // when the reading fails.
    TInputSketch inserting;
    inserting.Dataset14 = "'NODE' 1. 1. 1. 1.\n@INSERT 52 'nodes.inp'\n";
    inserted_ = dir_.Write("inserting.inp", inserting.Text());
    dir_.Write("nodes.inp", TInputSketch::NodeRecords(4) + "five 0 0. 0. 1. 0.35\n");
    TInputSketch negative;
    negative.Dataset3 = "#\n-6 2 2 1 0 0 0\n";
    negative_ = dir_.Write("negative.inp", negative.Text());
    WriteRunFiles();
  }

  // Two runs in a folder of their own, each with its file list, that fail in the run's other
  // files after the reader library has handed out its lists: a time-dependent file whose
  // block has fewer entries than its count, and a restart file read up to a bad state flag.
  void WriteRunFiles() {
    fs::create_directory(dir_.Path() / "run");
    changes_ = dir_.Write("run/changes.inp", TInputSketch().Text());
    dir_.Write("run/changes.fil", "'INP' 50 'changes.inp'\n'ICS' 55 'start.ics'\n"
                                  "'BCS' 80 'changes.bcs'\n");
    dir_.Write("run/start.ics", "0.\n");
    dir_.Write("run/changes.bcs", "'STEP_1'\n'sea level' 0 0 2 0\n6 9790. 0.0357\n0\n");

    TInputSketch warm;
    warm.Dataset4 = "'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT' 'WARM' 9999\n";
    restart_ = dir_.Write("run/restart.inp", warm.Text());
    dir_.Write("run/restart.fil", "'INP' 50 'restart.inp'\n'ICS' 55 'restart.ics'\n");
    // NN = 6 values: two records of four.
    const std::string nodeArray = "1. 1. 1. 1.\n1. 1.\n";
    std::string restart = "60. 60. 60. 1 0.\n'NONUNIFORM'\n" + nodeArray + "'NONUNIFORM'\n" +
                          nodeArray;
    for (int array = 0; array < 7; ++array) restart += nodeArray;
    restart += "0\n0\n" + nodeArray + "0\n0\n0. 9790.\n0.0357 0.0357\n0 3\n3 6\n";
    dir_.Write("run/restart.ics", restart + "0.0357\n-1\n1\n1\n'sea'\n");
  }
  void TearDown() override { fs::current_path(saved_); }

  // One failed run of each kind; each must fail with its message. Returns how many there are.
  std::size_t FailEachWay() {
    const std::string missing = (dir_.Path() / "missing.nod").string();
    const struct {
      const std::string& Input;
      const std::string& Node;
      const char* Message;
    } runs[] = {
        {good_, badNumber_, "'1.5E-x' is not a valid floating point value"},
        {good_, tooManyLines_, "Assertion failure (frmCompareBoundariesUnit, line 376)"},
        {good_, missing, "File not found"},
        {inserted_, badNumber_, "Error 3"},
        {negative_, badNumber_, "Range check error"},
        {changes_, badNumber_,
         "changes.bcs, line 4: BCS Dataset 5, the block for time step 1 has 1 entry before its 0 "
         "record; the block's header says NPBC1 = 2"},
        {restart_, badNumber_,
         "restart.ics, line 30: the specified pressures' state flags: value 2 of NPBC = 2 is '3', "
         "not a state flag: -1 (set by the user's own code), 0 or 1 (active), 2 (inactive)"},
    };
    for (const auto& run : runs) {
      try {
        RunBoundaryCheck(run.Input, run.Node, TCheckOptions{});
        ADD_FAILURE() << "the run completed: " << run.Input << " " << run.Node;
      } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), run.Message);
      }
      EXPECT_FALSE(LibraryHoldsLists()) << run.Message;
    }
    return std::size(runs);
  }

  testing::TTempDir dir_;
  fs::path saved_;
  std::string good_, badNumber_, tooManyLines_, inserted_, negative_, changes_, restart_;
};

TEST_F(FailedRuns, ReleaseEverythingAlsoAfterAThousandInARow) {
  const std::size_t openFiles = OpenFileCount(dir_.Path());
  // The first runs may set up what lives for the whole process (locale facets, the text of
  // the library's last error); from then on the heap must stay where it is.
  const std::size_t runsEachRound = FailEachWay();
  EXPECT_EQ(OpenFileCount(dir_.Path()), openFiles);
  const std::size_t heapAfterFirst = HeapInUse();

  constexpr int Rounds = 200;
  for (int round = 0; round < Rounds && !HasFailure(); ++round) {
    FailEachWay();
    ASSERT_EQ(OpenFileCount(dir_.Path()), openFiles) << "after round " << round;
  }
  const std::size_t heapAfterAll = HeapInUse();
  // Nothing grows with the number of runs: not even one byte per run is kept.
  EXPECT_LT(heapAfterAll, heapAfterFirst + runsEachRound * Rounds)
      << "the heap grew from " << heapAfterFirst << " to " << heapAfterAll << " bytes";
#if defined(ZELVANE_ASAN)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found memory nobody holds";
#endif
}

}  // namespace
}  // namespace zelvane
