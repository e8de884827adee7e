// Time-dependent boundary files: blocks in the order of their schedule's steps, every list of
// a block, and each error with its exact message; and the files of real runs.
#include "run/boundary_changes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_walk.h"
#include "reader_input_sketch.h"
#include "run/file_list.h"
#include "test_files.h"
#include "test_names.h"
#include "text/input_error.h"

namespace zelvane::reader {
namespace {

using zelvane::testing::RealRunsDir;
using zelvane::testing::SentenceName;
using zelvane::testing::TTempDir;

// The shortest text that reads back as the same double.
std::string Exact(double value) {
  // The longest shortest form of a double takes 24 characters, as in "-2.2250738585072014e-308",
  // so the buffer cannot run out. to_chars writes no closing zero, which is why the string is
  // built from the two pointers.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// "step 3 'label': P 2=100/0.1 -9; U 5=0.3": a whole block in one line.
std::vector<std::string> Described(const std::vector<TBoundaryBlock>& blocks) {
  // Source lists do not appear in these lines, so a case that holds sources shows only that they
  // were read past correctly: a slip there would spoil the lists or the block that follow.
  std::vector<std::string> lines;
  for (const TBoundaryBlock& block : blocks) {
    std::string line = "step ";
    line += std::to_string(block.Step);
    line += " '" + block.Label + "': P";
    for (const TPressureChange& p : block.Pressures) {
      line += ' ';
      line += std::to_string(p.Node);
      // A negative node stands for an inactivated one and its record gives no values, so just the
      // number is printed: "-2" next to "9=5/0".
      if (p.Node <= 0) continue;
      line += '=';
      line += Exact(p.PBC);
      line += '/';
      line += Exact(p.UBC);
    }
    line += "; U";
    for (const TConcentrationChange& c : block.Concentrations) {
      line += ' ';
      line += std::to_string(c.Node);
      if (c.Node <= 0) continue;
      line += '=';
      line += Exact(c.UBC);
    }
    // A block without changes still gives a line, "step 10 'c': P; U", so a block that was dropped
    // cannot pass for an empty one.
    lines.push_back(line);
  }
  return lines;
}

// Schedules of a made-up input file.
std::optional<std::vector<int32_t>> SketchSteps(std::string_view name) {
  // std::less<> lets a string_view be looked up without building a string. The lookup is
  // case-sensitive, so "Later" is unknown. "none" differs from an unknown name: it returns an
  // empty list of steps, not nullopt.
  static const std::map<std::string, std::vector<int32_t>, std::less<>> schedules = {
      {"later", {3, 10}}, {"S", {0, 2, 4}}, {"none", {}}};
  const auto found = schedules.find(name);
  if (found == schedules.end()) return std::nullopt;
  return found->second;
}

// NN = 10; specified pressures at nodes 2, 3 and 9, specified concentrations at 3 and 5.
TBoundaryFileRules SketchRules() {
  TBoundaryFileRules rules;
  rules.NN = 10;
  // The 11 flags are NN + 1: nodes count from 1 and index the vector directly, which leaves slot 0
  // unused and gives node 10 the last slot.
  rules.InPressureList.assign(11, false);
  rules.InConcentrationList.assign(11, false);
  // Node 3 is in both lists, while 2 and 9 are in this one alone and 5 in the other alone. The
  // error cases rely on this: node 2 is refused as a concentration node and node 5 as a pressure
  // node.
  for (int node : {2, 3, 9}) rules.InPressureList[node] = true;
  for (int node : {3, 5}) rules.InConcentrationList[node] = true;
  return rules;
}

// One file that must be read: Name becomes the test's name through SentenceName, and Blocks holds
// the expected lines in the form that Described writes.
struct TBlockCase {
  const char* Name;
  const char* Content;
  std::vector<std::string> Blocks;
};
// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const TBlockCase& c, std::ostream* out) { *out << c.Name; }

// Holds nothing itself; it ties the cases below to the one test body that reads them with
// GetParam.
class BoundaryFileBlocks : public ::testing::TestWithParam<TBlockCase> {};

// Writes the case as sea.bcs, reads it with the sketched schedules and rules, and compares whole
// blocks as text, so that a failure shows step, label and lists together.
TEST_P(BoundaryFileBlocks, BelongToTheStepsOfTheirSchedule) {
  // Inserted files are found in the folder given, whatever the working directory.
  TTempDir dir;
  // A whole block for the case with @INSERT; the other cases leave it unread. It mixes in CR LF
  // line ends, a comment and a Fortran exponent: -1.5d2 must come out as -150 and 3.57E-2 as
  // 0.0357.
  dir.Write("step3.txt", "'step 3' 0 0 1 0\r\n# inserted\r\n2 -1.5d2 3.57E-2\r\n0\r\n");
  const std::string path = dir.Write("sea.bcs", GetParam().Content);
  // The second argument is the folder in which the inserted name 'step3.txt' is looked up.
  EXPECT_EQ(Described(ReadBoundaryFile(path, dir.Path().string(), SketchSteps, SketchRules())),
            GetParam().Blocks);
}

// A header gives a label and four counts, for two source lists, pressures and concentrations in
// that order; a list with a count above 0 ends with a 0 record. In 'all lists' 1 1 2 1, the
// sources 4 and 6 are read past, then come pressures at 2 and 9 and a concentration at 5. Negative
// nodes count as entries: -2 and 9 make up the count of 2. Text after them is ignored, even
// "junk". Records that must stay unread are made invalid on purpose, such as the count -1 under
// 'none', so reading them would fail the case.
INSTANTIATE_TEST_SUITE_P(
    Files, BoundaryFileBlocks,
    ::testing::Values(
        TBlockCase{
            "every list in one block",
            "'later'\n"
            "'all lists' 1 1 2 1\n"
            "4 1.0e-3 0.\n0\n"
            "6 0.5\n0\n"
            "2 100. 0.1\n9 200D0 0.2\n0\n"
            "5 0.3\n0\n"
            "'second' 0 0 1 0\n3 1. 0.\n0\n",
            {"step 3 'all lists': P 2=100/0.1 9=200/0.2; U 5=0.3", "step 10 'second': P 3=1/0; U"}},
        TBlockCase{"negative nodes become inactive and read nothing more",
                   "'later'\n"
                   "'off' 0 0 2 1\n-2 'anything'\n9 5. 0.\n0\n-3 junk\n0\n"
                   "'on again' 0 0 1 0\n2 7. 0.\n0\n",
                   {"step 3 'off': P -2 9=5/0; U -3", "step 10 'on again': P 2=7/0; U"}},
        TBlockCase{"a later entry for the same node follows the earlier one",
                   "'later'\n"
                   "b 0 0 2 2\n2 1. 0.\n2 5. 0.\n0\n5 0.1\n5 0.2\n0\n"
                   "c 0 0 0 0\n",
                   {"step 3 'b': P 2=1/0 2=5/0; U 5=0.1 5=0.2", "step 10 'c': P; U"}},
        TBlockCase{"counts of 0 leave out their lists and their 0 records",
                   "'later'\n"
                   "'only sources' 2 0 0 0\n1 0.1\n-7\n0\n"
                   "'only concentrations' 0 0 0 1\n3 0.4\n0\n",
                   {"step 3 'only sources': P; U", "step 10 'only concentrations': P; U 3=0.4"}},
        TBlockCase{"blocks beyond the schedule's last step are never read",
                   "'S'\n"
                   "a0 0 0 1 0\n9 1. 0.\n0\n"
                   "a2 0 0 0 0\n"
                   "a4 0 0 0 0\n"
                   "'a6 is never read' 0 0 5 0\n"
                   "'not a node' 1. 0.\n",
                   {"step 0 'a0': P 9=1/0; U", "step 2 'a2': P; U", "step 4 'a4': P; U"}},
        TBlockCase{
            "a schedule without steps needs no block", "'none'\n'never read' -1 0 0 0\n", {}},
        TBlockCase{"comments, blank lines and inserted files stand between records",
                   "# BCS Dataset 1\n'later'\n\n# step 3\n@INSERT 81 'step3.txt'\n   \n"
                   "'step 10, with a comma' , 0 , 0 , 1 , 0   # label quoted\n"
                   "3 2.5 0.  'Data Set 5'\n0\n",
                   {"step 3 'step 3': P 2=-150/0.0357; U",
                    "step 10 'step 10, with a comma': P 3=2.5/0; U"}}),
    [](const ::testing::TestParamInfo<TBlockCase>& info) { return SentenceName(info.param.Name); });

// One file that must be refused. Message is the whole text of the error, which names the file
// without its folder, so it does not depend on where the temporary folder lies.
struct TErrorCase {
  const char* Name;
  const char* Content;
  const char* Message;
};
// Shows the case by its name in failure output instead of as three pointer values.
void PrintTo(const TErrorCase& c, std::ostream* out) { *out << c.Name; }

// Kept apart from BoundaryFileBlocks because its cases have another parameter type and expect a
// thrown error.
class BoundaryFileErrors : public ::testing::TestWithParam<TErrorCase> {};

// An error of any type but EInputError is not caught here; GoogleTest then reports it as a failure
// of the case.
TEST_P(BoundaryFileErrors, TellWhatToFix) {
  TTempDir dir;
  const std::string path = dir.Write("sea.bcs", GetParam().Content);
  try {
    // No case here inserts a file, so the folder for inserted files may stay empty.
    ReadBoundaryFile(path, {}, SketchSteps, SketchRules());
    // Without this line a file that is wrongly accepted would pass, as no comparison would run.
    FAIL() << "the file was read";
  } catch (const EInputError& error) {
    EXPECT_STREQ(error.what(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BoundaryFileErrors,
    ::testing::Values(
        TErrorCase{"a schedule that the input file does not have", "# schedule\n'Later'\n",
                   "sea.bcs, line 2: BCS Dataset 1: no schedule is named 'Later' (Dataset 6 of "
                   "the input file names the schedules; names are case-sensitive)"},
        TErrorCase{"a file without records", "# only a comment\n",
                   "sea.bcs, line 1: BCS Dataset 1: the file ends before its first record, "
                   "which names the schedule it follows"},
        TErrorCase{"a null schedule name", ",'later'\n",
                   "sea.bcs, line 1: BCS Dataset 1: the schedule name is a null value"},
        TErrorCase{"a null label", "'later'\n, 0 0 0 0\n",
                   "sea.bcs, line 2: BCS Dataset 2, the block for time step 3: BCSID is a null "
                   "value"},
        TErrorCase{"a negative count", "'later'\n'a' 0 0 -1 0\n",
                   "sea.bcs, line 2: BCS Dataset 2, the block for time step 3: NPBC1 = -1 is "
                   "negative"},
        TErrorCase{"a real where a count stands", "'later'\n'a' 0 0 1.0 0\n",
                   "sea.bcs, line 2: BCS Dataset 2, the block for time step 3: NPBC1 = '1.0' is "
                   "not an integer"},
        TErrorCase{"a header without NUBC1", "'later'\n'a' 0 0 1\n",
                   "sea.bcs, line 2: BCS Dataset 2, the block for time step 3: NUBC1 is missing"},
        TErrorCase{"a pressure node that the input file does not specify",
                   "'later'\n'a' 0 0 0 0\n'b' 0 0 2 0\n9 1. 0.\n4 1. 0.\n0\n",
                   "sea.bcs, line 5: BCS Dataset 5, the block for time step 10: node 4 is not in "
                   "the input file's specified-pressure list (Dataset 19)"},
        TErrorCase{"an inactivated pressure node that the input file does not specify",
                   "'later'\n'a' 0 0 1 0\n-5\n0\n",
                   "sea.bcs, line 3: BCS Dataset 5, the block for time step 3: node 5 is not in "
                   "the input file's specified-pressure list (Dataset 19)"},
        TErrorCase{"a concentration node that the input file does not specify",
                   "'later'\n'a' 0 0 0 1\n2 0.1\n0\n",
                   "sea.bcs, line 3: BCS Dataset 6, the block for time step 3: node 2 is not in "
                   "the input file's specified-concentration list (Dataset 20)"},
        TErrorCase{"a node beyond NN", "'later'\n'a' 0 0 1 0\n11 1. 0.\n0\n",
                   "sea.bcs, line 3: BCS Dataset 5, the block for time step 3: node number 11 is "
                   "beyond NN = 10"},
        TErrorCase{"a source node beyond NN", "'later'\n'a' 0 1 0 0\n-12\n0\n",
                   "sea.bcs, line 3: BCS Dataset 4, the block for time step 3: node number -12 "
                   "is beyond NN = 10"},
        TErrorCase{"more entries than the header counts",
                   "'later'\n'a' 0 0 1 0\n2 1. 0.\n3 1. 0.\n0\n",
                   "sea.bcs, line 5: BCS Dataset 5, the block for time step 3 has 2 entries "
                   "before its 0 record; the block's header says NPBC1 = 1"},
        TErrorCase{"fewer entries than the header counts", "'later'\n'a' 1 0 0 0\n0\n",
                   "sea.bcs, line 3: BCS Dataset 3, the block for time step 3 has 0 entries "
                   "before its 0 record; the block's header says NSOP1 = 1"},
        TErrorCase{"concentrations in the block for step 0", "'S'\n'a0' 0 0 0 1\n5 0.1\n0\n",
                   "sea.bcs, line 2: BCS Dataset 2, the block for time step 0: NUBC1 = 1, but a "
                   "block for time step 0 may not change specified concentrations or "
                   "temperatures (NUBC1 must be 0)"},
        TErrorCase{"a file that ends before a block its schedule needs",
                   "'later'\n'a' 0 0 0 0\n# end\n",
                   "sea.bcs, line 3: BCS Dataset 2, the block for time step 10: the file ends "
                   "before this block (block 2 of the 2 that schedule 'later' needs)"},
        TErrorCase{"a file that ends inside a block", "'later'\n'a' 0 0 1 0\n2 1. 0.\n",
                   "sea.bcs, line 3: BCS Dataset 5, the block for time step 3: the file ends "
                   "after 1 entry, before the 0 record that ends the list"},
        TErrorCase{"a pressure record without PBC", "'later'\n'a' 0 0 1 0\n2\n0\n",
                   "sea.bcs, line 3: BCS Dataset 5, the block for time step 3: PBC of node 2 is "
                   "missing"},
        TErrorCase{"a word where a concentration stands", "'later'\n'a' 0 0 0 1\n5 high\n0\n",
                   "sea.bcs, line 3: BCS Dataset 6, the block for time step 3: UBC of node 5 = "
                   "'high' is not a number"},
        TErrorCase{"a word where a source node stands", "'later'\n'a' 1 0 0 0\n'x' 1.\n0\n",
                   "sea.bcs, line 3: BCS Dataset 3, the block for time step 3: 'x' stands where "
                   "a node number or the 0 that ends the list should stand (after 0 entries)"}),
    [](const ::testing::TestParamInfo<TErrorCase>& info) { return SentenceName(info.param.Name); });

// The folder exists and just the file is absent, so the failure comes from opening it and not from
// its content.
TEST(BoundaryFile, ThatCannotBeOpenedSaysWhy) {
  TTempDir dir;
  try {
    ReadBoundaryFile((dir.Path() / "gone.bcs").string(), {}, SketchSteps, SketchRules());
    FAIL() << "the file was read";
  } catch (const EInputError& error) {
    // The code is checked besides the text, so the kind of error is pinned down apart from its
    // wording.
    EXPECT_EQ(error.Code(), codes::CannotOpen);
    EXPECT_STREQ(error.what(), "gone.bcs: the file cannot be opened (No such file or directory)");
  }
}

// The rules of a real input file: its node count and the nodes of Datasets 19 and 20.
TBoundaryFileRules RulesOf(const TBoundaryInput& input) {
  // The vectors are sized from the real NN before any flag is set; the loops below index them
  // without a further check.
  TBoundaryFileRules rules;
  rules.NN = input.Counts.NN;
  // The cast comes before the + 1, so the sum is made in size_t. As in SketchRules, the extra slot
  // lets node NN be its own index.
  rules.InPressureList.assign(static_cast<std::size_t>(rules.NN) + 1, false);
  rules.InConcentrationList.assign(static_cast<std::size_t>(rules.NN) + 1, false);
  // A node index counts from 0; a negative one is the node number as written.
  const auto node = [](int32_t index) { return index >= 0 ? index + 1 : -index; };
  // NodeIndex 40 sets the flag of node 41, and -5 sets that of node 5, so a node written as
  // negative in the input file still counts as specified. A node listed twice sets the same flag
  // again.
  for (const TPresEntry& p : input.Pressures) rules.InPressureList[node(p.NodeIndex)] = true;
  for (const TConcEntry& c : input.Concentrations)
    rules.InConcentrationList[node(c.NodeIndex)] = true;
  return rules;
}

// What one real run must give. Schedule and Steps are written out here and are not taken from the
// run's input file.
struct TRealRun {
  const char* Folder;
  const char* Schedule;
  std::vector<int32_t> Steps;
  std::vector<std::string> Blocks;
};

// Follows the path of a real run: the file list leads to the input file, whose node count and
// lists make the rules, and then to the boundary file, which is read with those rules.
TEST(BoundaryFile, RealRunsReadExactlyThroughTheirFileLists) {
  const std::filesystem::path runs = RealRunsDir();
  // An empty path means that the runs are not there, and the test is then skipped rather than
  // failed.
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  // The blocks show the rules at work on real data: the block for step 0 changes no
  // concentrations, and "P -11" in the block for step 4 is an inactivated node without values.
  const TRealRun realRuns[] = {
      {"changing-sea-level",
       "bcs_steps",
       {3, 10},
       {"step 3 'raise_sea_step3': P 41=2004.4902/0.0357 42=4515.7157/0.0357; U 20=0.01",
        "step 10 'lower_sea_step10': P 42=2515.7157/0.02 43=5026.9412/0.0357; U 25=0.02 "
        "45=0.05"}},
      {"steady-flow",
       "S",
       {0, 2, 4},
       {"step 0 'a0': P 1=5000/0; U", "step 2 'a2': P 1=7000/0; U 5=0.9",
        "step 4 'a4': P -11; U 5=0.2"}},
  };
  for (const TRealRun& run : realRuns) {
    const TFileList list = ReadFileList((runs / run.Folder / "HALVO.FIL").string());
    // Must end the test on failure, because the next line dereferences the pointer. It also leaves
    // the loop, so later runs are then not tried.
    ASSERT_NE(list.Find("INP"), nullptr) << run.Folder;
    const TBoundaryFileRules rules = RulesOf(ReadBoundaryInput(list.PathOf(*list.Find("INP"))));
    const std::vector<const TFileListEntry*> files = list.BoundaryFiles();
    // Exactly one boundary file is expected, and files[0] below needs at least one.
    ASSERT_EQ(files.size(), 1u) << run.Folder;
    // The return type is written out because the two returns, a vector and nullopt, have no common
    // type to deduce. A boundary file that names another schedule gets nullopt, which the reader
    // reports as an unknown schedule, so the name is checked too.
    const auto stepsOf = [&](std::string_view name) -> std::optional<std::vector<int32_t>> {
      if (name == run.Schedule) return run.Steps;
      return std::nullopt;
    };
    EXPECT_EQ(Described(ReadBoundaryFile(list.PathOf(*files[0]), {}, stepsOf, rules)), run.Blocks)
        << run.Folder;
  }
}

}  // namespace
}  // namespace zelvane::reader
