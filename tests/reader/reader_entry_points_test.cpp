// The library's entry points: a real input file, the lifecycle from initialize to close_file,
// and answers for indices outside the lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "boundary_reader.h"
#include "input/input_walk.h"
#include "reader_input_sketch.h"
#include "test_files.h"

namespace zelvane::testing {
namespace {

struct TCounts {
  int32_t NodeCount = -1;
  int32_t SecondCount = -1;
  int32_t PresCount = -1;
  int32_t ConcCount = -1;
  int32_t ErrorCode = -1;
};

TCounts Open(const std::string& fileName) {
  TCounts counts;
  ::initialize(&counts.NodeCount, &counts.SecondCount, &counts.PresCount, &counts.ConcCount,
               &counts.ErrorCode, fileName.c_str(), static_cast<int32_t>(fileName.size()));
  return counts;
}

struct TPres {
  int32_t NodeIndex = 99;
  double Pressure = 99.0;
  double SecondValue = 99.0;
};

TPres Pressure(int32_t index) {
  TPres entry;
  ::getspecpresnodenumber(&index, &entry.NodeIndex, &entry.Pressure, &entry.SecondValue);
  return entry;
}

struct TConc {
  int32_t NodeIndex = 99;
  double Value = 99.0;
};

TConc Concentration(int32_t index) {
  TConc entry;
  ::getspecconcnodenumber(&index, &entry.NodeIndex, &entry.Value);
  return entry;
}

TEST(ReaderEntryPoints, HenryInputFile) {
  const std::filesystem::path runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  TWorkingDirectory cwd(runs / "henry");

  TCounts counts = Open("henry.inp");
  ASSERT_EQ(counts.ErrorCode, 0) << ::lasterror();
  EXPECT_STREQ(::lasterror(), "");
  EXPECT_EQ(counts.NodeCount, 231);
  EXPECT_EQ(counts.SecondCount, 200);
  EXPECT_EQ(counts.PresCount, 11);
  EXPECT_EQ(counts.ConcCount, 0);
  // Nodes 221 to 231, their pressures rising by 1004.4902 down the sea-side boundary.
  const double pressures[11] = {0.,        1004.4902, 2008.9804, 3013.4706, 4017.9608, 5022.451,
                                6026.9412, 7031.4314, 8035.9216, 9040.4118, 10044.902};
  for (int32_t i = 0; i < 11; ++i) {
    TPres entry = Pressure(i);
    EXPECT_EQ(entry.NodeIndex, 220 + i);
    EXPECT_DOUBLE_EQ(entry.Pressure, pressures[i]);
    EXPECT_DOUBLE_EQ(entry.SecondValue, 0.0357);
  }
  ::close_file();
}

TEST(ReaderEntryPoints, IndicesOutsideTheListsGiveNoNode) {
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  dir.Write("model.inp", TInputSketch().Text());
  ASSERT_EQ(Open("model.inp").ErrorCode, 0) << ::lasterror();
  for (int32_t index : {-1, 2, 1000000}) {
    TPres pres = Pressure(index);
    EXPECT_EQ(pres.NodeIndex, -1) << index;
    EXPECT_EQ(pres.Pressure, 0.0) << index;
    EXPECT_EQ(pres.SecondValue, 0.0) << index;
  }
  for (int32_t index : {-1, 1}) {
    TConc conc = Concentration(index);
    EXPECT_EQ(conc.NodeIndex, -1) << index;
    EXPECT_EQ(conc.Value, 0.0) << index;
  }
  EXPECT_EQ(Concentration(0).NodeIndex, -1);  // node 1, set by the user's code
  EXPECT_EQ(Pressure(1).NodeIndex, 5);
  ::close_file();
  // Once closed, the lists are gone.
  EXPECT_EQ(Pressure(0).NodeIndex, -1);
}

TEST(ReaderEntryPoints, LifecycleFromInitializeToCloseFile) {
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  dir.Write("first.inp", TInputSketch().Text());
  TInputSketch second;
  second.Dataset3 = "6 2 1 0 0 0 0\n";
  second.Dataset19 = "4 123.5 0.\n0\n";
  second.Dataset20.clear();
  dir.Write("second.inp", second.Text());

  // close_file without an open file does nothing.
  ::close_file();
  ::close_file();

  ASSERT_EQ(Open("first.inp").ErrorCode, 0);
  // A second initialize without close_file starts afresh.
  TCounts counts = Open("second.inp");
  ASSERT_EQ(counts.ErrorCode, 0);
  EXPECT_EQ(counts.PresCount, 1);
  EXPECT_EQ(counts.ConcCount, 0);
  EXPECT_EQ(Pressure(0).NodeIndex, 3);
  EXPECT_EQ(Pressure(0).Pressure, 123.5);
  EXPECT_EQ(Pressure(1).NodeIndex, -1);
  EXPECT_EQ(Concentration(0).NodeIndex, -1);

  // A failed initialize drops what the one before read; its account outlives close_file
  // and goes with the next initialize.
  counts = Open("absent.inp");
  EXPECT_EQ(counts.ErrorCode, 1);
  EXPECT_EQ(counts.NodeCount, 0);
  EXPECT_EQ(Pressure(0).NodeIndex, -1);
  ::close_file();
  EXPECT_STREQ(::lasterror(), "absent.inp: the file cannot be opened (No such file or directory)");
  ASSERT_EQ(Open("first.inp").ErrorCode, 0);
  EXPECT_STREQ(::lasterror(), "");
  ::close_file();
}

// initialize takes a bare name through the working directory, and the files the input file
// inserts come from its folder; the engine's ReadInputFile reads the same by any path, with the
// same code and account, and leaves the entry points' state alone.
TEST(ReaderEntryPoints, InsertedFilesComeFromTheInputFilesFolderAsReadInputFileHasThem) {
  TTempDir dir;
  std::filesystem::create_directory(dir.Path() / "run");
  TInputSketch sketch;
  sketch.Dataset14 = "'NODE' 1. 1. 1. 1.\n@INSERT 52 'nodes.inp'\n";
  const std::string input = dir.Write("run/model.inp", sketch.Text());
  dir.Write("run/nodes.inp", TInputSketch::NodeRecords(6));
  const std::string broken = dir.Write("run/broken.inp", "Title one\nTitle two\n");
  {
    TWorkingDirectory cwd(dir.Path() / "run");
    EXPECT_EQ(Open("model.inp").ErrorCode, 0) << ::lasterror();
    ::close_file();
  }
  TWorkingDirectory cwd(dir.Path());
  const TCounts counts = Open("run/model.inp");
  ASSERT_EQ(counts.ErrorCode, 0) << ::lasterror();
  EXPECT_EQ(counts.NodeCount, 6);

  for (const std::string& path : {input, std::string("run/model.inp")}) {
    const reader::TInputReading reading = reader::ReadInputFile(path);
    EXPECT_EQ(reading.ErrorCode, 0) << reading.Account;
    EXPECT_EQ(reading.Input.Counts.NN, counts.NodeCount);
    ASSERT_EQ(reading.Input.Pressures.size(), static_cast<std::size_t>(counts.PresCount));
    for (int32_t i = 0; i < counts.PresCount; ++i) {
      EXPECT_EQ(reading.Input.Pressures[i].NodeIndex, Pressure(i).NodeIndex);
      EXPECT_EQ(reading.Input.Pressures[i].Pressure, Pressure(i).Pressure);
    }
    ASSERT_EQ(reading.Input.Concentrations.size(), static_cast<std::size_t>(counts.ConcCount));
    EXPECT_EQ(reading.Input.Concentrations[0].NodeIndex, Concentration(0).NodeIndex);
  }
  // The library still holds what its own initialize read.
  EXPECT_EQ(Pressure(1).Pressure, 9800.0);
  ::close_file();

  const reader::TInputReading failed = reader::ReadInputFile(broken);
  EXPECT_EQ(Open(broken).ErrorCode, failed.ErrorCode);
  EXPECT_EQ(::lasterror(), failed.Account);
  EXPECT_EQ(failed.ErrorCode, 2);
  ::close_file();
}

TEST(ReaderEntryPoints, FileNameIsTakenToItsLength) {
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  dir.Write("model.inp", TInputSketch().Text());
  TCounts counts;
  const char name[] = "model.inpXYZ";
  ::initialize(&counts.NodeCount, &counts.SecondCount, &counts.PresCount, &counts.ConcCount,
               &counts.ErrorCode, name, 9);
  EXPECT_EQ(counts.ErrorCode, 0) << ::lasterror();
  EXPECT_EQ(counts.NodeCount, 6);
  ::close_file();
  // A length beyond the zero byte ends at the zero byte.
  ::initialize(&counts.NodeCount, &counts.SecondCount, &counts.PresCount, &counts.ConcCount,
               &counts.ErrorCode, "model.inp", 260);
  EXPECT_EQ(counts.ErrorCode, 0) << ::lasterror();
  ::close_file();
}

TEST(ReaderEntryPoints, NegativeCountIsHandedBack) {
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  TInputSketch sketch;
  sketch.Dataset3 = "6 2 -2 1 0 0 0\n";
  dir.Write("model.inp", sketch.Text());
  TCounts counts = Open("model.inp");
  EXPECT_EQ(counts.ErrorCode, 0) << ::lasterror();
  EXPECT_EQ(counts.NodeCount, 6);
  EXPECT_EQ(counts.PresCount, -2);
  EXPECT_EQ(Pressure(0).NodeIndex, -1);
  ::close_file();
}

}  // namespace
}  // namespace zelvane::testing
