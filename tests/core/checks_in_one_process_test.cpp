// Checks share nothing through the process: many at once on threads of their own give what
// each gives alone, and none depends on or changes the working directory.
#include <gtest/gtest.h>

#include <barrier>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "check_errors.h"
#include "check_run.h"
#include "node_file_text.h"
#include "reader_input_sketch.h"
#include "result_json.h"
#include "test_files.h"

namespace zelvane {
namespace {

namespace fs = std::filesystem;
using testing::Head2D;
using testing::Line2D;
using testing::Step;
using testing::TInputSketch;
using testing::TTempDir;
using testing::TWorkingDirectory;

constexpr std::size_t CheckCount = 16;

struct TCheck {
  std::string Input;
  std::string NodeFile;
  TCheckOptions Options;
};

// The JSON of a check's outcome as the command line writes it, with every detail it has: a
// result, a reader error or a failure. Equal outcomes give equal texts.
std::string OutcomeOf(const TCheck& Check) {
  const std::string noFileList;
  const std::vector<std::string> noBoundaryFiles;
  const cli::TRunFilesJson files{Check.Input, Check.NodeFile, noFileList, noBoundaryFiles};
  try {
    const TCheckResults results = RunBoundaryCheck(Check.Input, Check.NodeFile, Check.Options);
    return cli::ResultJson(files, results, '.', {true, 1000});
  } catch (const EReaderError& e) {
    return cli::ReaderErrorJson(files, e.Code(), e.Detail());
  } catch (const ECheckFailure& e) {
    return cli::FailureJson(files, e.what(), "");
  }
}

// A pressure as the model prints it.
std::string Pressure(double Value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6E", Value);
  return text;
}

// A block of the written runs' node file: node 3 at 0, node 6 at Node6, the others at 1000.
std::string Block(const char* StepNumber, double Node6) {
  std::string block = Step(StepNumber);
  for (int node = 1; node <= 5; ++node)
    block += Line2D(node == 3 ? "0.0E+00" : "1.0E+03", "3.57E-02");
  return block + Line2D(Pressure(Node6), "3.57E-02");
}

// A run written in the folder Name of Dir: the sketch's 3 x 2 mesh, its node records inserted
// from a file of their own, and a file list whose time-dependent file (which inserts its block)
// moves the pressure at node 6 from 9800 to Changed at step 2. The node file prints steps 1 and
// 2, node 6 at Calculated in step 2.
TCheck WriteRun(const TTempDir& Dir, const std::string& Name, double Changed, double Calculated) {
  // In the system's own separators, so that the paths the check names are the same however the
  // run was given.
  const fs::path folder = fs::path(Name).make_preferred();
  fs::create_directories(Dir.Path() / folder);
  const auto write = [&](const std::string& File, const std::string& Content) {
    return Dir.Write((folder / File).string(), Content);
  };
  TInputSketch sketch;
  sketch.Dataset6 =
      "2 1 1\n"
      "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n"
      "'bcs_steps' 'STEP LIST' 1 2\n"
      "-\n";
  sketch.Dataset14 = "'NODE' 1. 1. 1. 1.\n@INSERT 52 'nodes.inp'\n";
  TCheck check;
  check.Input = write("model.inp", sketch.Text());
  write("nodes.inp", TInputSketch::NodeRecords(6));
  write("HALVO.FIL", "'INP' 50 'model.inp'\n'ICS' 55 'model.ics'\n'NOD' 30 'model.nod'\n"
                     "'BCS' 80 'change.bcs'\n");
  write("model.ics", "0.\n");
  write("change.bcs", "'bcs_steps'\n@INSERT 81 'change-block.txt'\n");
  write("change-block.txt", "'sea level' 0 0 1 0\n6 " + Pressure(Changed) + " 0.0357\n0\n");
  check.NodeFile = write("model.nod", Head2D + Block("1", 9800.0) + Block("2", Calculated));
  return check;
}

// Runs of every kind: written ones that follow a file list, one whose input file the reader
// refuses and one whose node file breaks off, the examples, and the real runs where they are.
// Their options differ too, so that no two checks are alike.
std::vector<TCheck> DifferentChecks(const TTempDir& Dir) {
  std::vector<TCheck> runs;
  for (int run = 1; run <= 4; ++run)
    runs.push_back(WriteRun(Dir, "run" + std::to_string(run), 9800.0 + 100.0 * run,
                            9800.0 + 90.0 * run));
  TCheck broken = WriteRun(Dir, "broken", 9900.0, 9890.0);
  broken.Input = Dir.Write("broken/model.inp", "Title one\nTitle two\n");
  runs.push_back(broken);
  TCheck cutShort = WriteRun(Dir, "cut-short", 9900.0, 9890.0);
  cutShort.NodeFile = Dir.Write("cut-short/model.nod", Head2D + Block("1", 9800.0) + Step("2") +
                                                           Line2D("1.0E+03", "oops"));
  runs.push_back(cutShort);
  const fs::path examples = ZELVANE_EXAMPLES_DIR;
  runs.push_back({(examples / "coastal-2d" / "coastal.inp").string(),
                  (examples / "coastal-2d" / "coastal.nod").string(), {}});
  runs.push_back({(examples / "cooling-3d" / "cooling.inp").string(),
                  (examples / "cooling-3d" / "cooling.nod").string(), {}});
  if (const fs::path real = testing::RealRunsDir(); !real.empty()) {
    for (const char* run : {"henry/henry", "changing-sea-level/bcs-step-list", "steady-flow/test",
                            "restart/cold/e1-cold-6-steps", "restart/warm/e2-warm-from-6",
                            "v3-runs-a-2.2-file/bcs-step-list", "v3-time-dependent/v3-bcs"})
      runs.push_back({(real / (std::string(run) + ".inp")).string(),
                      (real / (std::string(run) + ".nod")).string(), {}});
    runs.push_back({(real / "henry" / "henry.inp").string(),
                    (real / "henry" / "henry-node-column.nod").string(), {}});
  }
  std::vector<TCheck> checks;
  for (std::size_t i = 0; i < CheckCount; ++i) {
    TCheck check = runs[i % runs.size()];
    check.Options.PerStep = i % 2 == 0;
    check.Options.PerEntry = i % 3 != 1;
    check.Options.SeriesBudget = i % 4 == 0 ? 100 : 0;
    check.Options.InputValuesOnly = i >= runs.size() && i % 2 == 1;
    check.Options.NodeFile.Threads = i % 5 == 0 ? 1 : 0;
    checks.push_back(check);
  }
  return checks;
}

TEST(ChecksInOneProcess, SixteenAtOnceGiveWhatEachGivesAlone) {
  if (testing::RealRunsDir().empty())
    std::printf("The real runs beside the project are not present: the checks at once are of "
                "the examples and the runs written here only.\n");
  TTempDir dir;
  const std::vector<TCheck> checks = DifferentChecks(dir);
  const fs::path workingDirectory = fs::current_path();

  std::vector<std::string> alone;
  for (const TCheck& check : checks) alone.push_back(OutcomeOf(check));

  std::vector<std::string> together(checks.size());
  std::barrier start(static_cast<std::ptrdiff_t>(checks.size()));
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < checks.size(); ++i)
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        together[i] = OutcomeOf(checks[i]);
      });
  }

  for (std::size_t i = 0; i < checks.size(); ++i)
    EXPECT_EQ(together[i], alone[i]) << "check " << i << " of " << checks[i].Input;
  EXPECT_EQ(fs::current_path(), workingDirectory);
  // The checks differ, and the written runs are checked, not refused.
  for (std::size_t i = 1; i < checks.size(); ++i) EXPECT_NE(alone[i], alone[i - 1]);
  EXPECT_NE(alone[0].find("\"MaxPres\":{\"absolute_difference\":10.0,\"calculated\":9890.0"),
            std::string::npos)
      << alone[0];
  EXPECT_NE(alone[4].find("\"code\":2"), std::string::npos) << alone[4];
  EXPECT_NE(alone[5].find("'oops' is not a valid"), std::string::npos) << alone[5];
}

// A run given by a path relative to the working directory: its inserted files, its file list
// and the files that names are found beside it as the model finds them, and the working
// directory stays as it was.
TEST(ChecksInOneProcess, ARunGivenByARelativePathIsCheckedFromAnyWorkingDirectory) {
  TTempDir dir;
  const TCheck absolute = WriteRun(dir, "runs/sea", 9900.0, 9890.0);
  const TCheckResults expected = RunBoundaryCheck(absolute.Input, absolute.NodeFile, {});

  TWorkingDirectory cwd(dir.Path());
  const TCheckResults results = RunBoundaryCheck("runs/sea/model.inp", "runs/sea/model.nod", {});
  EXPECT_EQ(fs::current_path(), dir.Path()) << "the working directory stays";

  // The pressure in force at step 2 comes from the time-dependent file's inserted block.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.NodeIndex, 5);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.Specified, 9900.0);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.Calculated, 9890.0);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.TimeStep, 2);
  EXPECT_TRUE(fs::equivalent(results.FileList, dir.Path() / "runs" / "sea" / "HALVO.FIL"));
  ASSERT_EQ(results.BoundaryFiles.size(), 1u);
  EXPECT_TRUE(fs::equivalent(results.BoundaryFiles[0], dir.Path() / "runs" / "sea" / "change.bcs"));
  const auto json = [](const TCheckResults& Results) {
    const std::string none;
    const std::vector<std::string> noFiles;
    return cli::ResultJson({none, none, none, noFiles}, Results, '.', {true, 1000});
  };
  EXPECT_EQ(json(results), json(expected));
}

}  // namespace
}  // namespace zelvane
