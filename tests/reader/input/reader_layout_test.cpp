// The walk over whole input files: the three layouts, the mesh kinds, the schedules, the
// lists of Datasets 17 to 20 and what the reader hands back from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reader_input_sketch.h"
#include "test_files.h"

namespace zelvane::testing {
namespace {

using reader::TConcEntry;
using reader::TPresEntry;

// Reads Sketch written to a file of its own, failing the test with the reader's message.
reader::TBoundaryInput ReadSketch(const TInputSketch& sketch) {
  // Locals are destroyed in reverse order, so cwd goes before the directory it stands in.
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  dir.Write("model.inp", sketch.Text());
  TReadOutcome outcome = ReadInput("model.inp");
  // The ASSERT macros return without a value and cannot be used in a function that returns one.
  // After a failure the input is therefore still handed back, and the caller's own checks run on
  // it.
  EXPECT_EQ(outcome.Code, 0) << outcome.Message;
  return outcome.Input;
}

// The sizes are asserted first because the loop indexes both lists. A failed assertion leaves only
// this helper; the calling test goes on.
void ExpectPressures(const reader::TBoundaryInput& input, const std::vector<TPresEntry>& expected) {
  ASSERT_EQ(input.Pressures.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(input.Pressures[i].NodeIndex, expected[i].NodeIndex) << "entry " << i;
    EXPECT_DOUBLE_EQ(input.Pressures[i].Pressure, expected[i].Pressure) << "entry " << i;
    EXPECT_DOUBLE_EQ(input.Pressures[i].SecondValue, expected[i].SecondValue) << "entry " << i;
  }
}

// Expected entries use the reader's numbering: a positive node number comes back less 1, a
// negative one as it was written, with the value 0.
void ExpectConcentrations(const reader::TBoundaryInput& input,
                          const std::vector<TConcEntry>& expected) {
  ASSERT_EQ(input.Concentrations.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(input.Concentrations[i].NodeIndex, expected[i].NodeIndex) << "entry " << i;
    EXPECT_DOUBLE_EQ(input.Concentrations[i].Value, expected[i].Value) << "entry " << i;
  }
}

TEST(ReaderLayout, ExampleFileGivesItsTwoLists) {
  reader::TBoundaryInput input = ReadSketch(TInputSketch());
  EXPECT_EQ(input.Counts.NN, 6);
  EXPECT_EQ(input.Counts.NE, 2);
  EXPECT_EQ(input.Counts.NPBC, 2);
  EXPECT_EQ(input.Counts.NUBC, 1);
  // Indices count from 0, so 2 and 5 are nodes 3 and 6.
  ExpectPressures(input, {{2, 0.0, 0.0357}, {5, 9800.0, 0.0357}});
  ExpectConcentrations(input, {{-1, 0.0}});
}

TEST(ReaderLayout, RealRunReadsAlikeWhateverTheBufferSize) {
  const std::filesystem::path runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  TWorkingDirectory cwd(runs / "henry");
  // Small buffers split lines, and CR LF pairs, across refills.
  for (std::size_t bufferSize : {std::size_t{16}, std::size_t{61}, std::size_t{4096}}) {
    SCOPED_TRACE(bufferSize);
    TReadOutcome outcome = ReadInput("henry.inp", bufferSize);
    ASSERT_EQ(outcome.Code, 0) << outcome.Message;
    EXPECT_EQ(outcome.Input.Counts.NN, 231);
    EXPECT_EQ(outcome.Input.Counts.NE, 200);
    EXPECT_EQ(outcome.Input.Counts.NSOP, 11);
    // Asserted rather than expected, since entry 10 is read next. Its index 230 is node 231, the
    // last of the 231 nodes.
    ASSERT_EQ(outcome.Input.Pressures.size(), 11u);
    EXPECT_EQ(outcome.Input.Pressures[10].NodeIndex, 230);
    EXPECT_DOUBLE_EQ(outcome.Input.Pressures[10].Pressure, 10044.902);
    EXPECT_TRUE(outcome.Input.Concentrations.empty());
  }
}

TEST(ReaderLayout, EachLayoutWithItsObservationPoints) {
  struct TCase {
    const char* Name;
    const char* Dataset2A;
    const char* Dataset6;
    const char* Dataset8A;
    const char* Dataset8D;
    // False for the layouts without this dataset: the sketch's own record is then removed, so that
    // it does not stand in the file where the next dataset should.
    bool HasDataset8E;
  };
  // The leading 2 is NSCH, matched by the two schedules before the '-'. The observation points
  // name the second one, 'Timed_Obs'.
  const char* const schedules21 =
      "2 1 1\n"
      "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n"
      "'Timed_Obs' 'STEP CYCLE' 500 0 500 1\n"
      "-\n";
  // Two points to agree with NOBS = 2, closed by their own '-' record.
  const char* const points =
      "10000\n"
      "'N_1' 1. 0. 'Timed_Obs' 'OBS'\n"
      "'N_2' 1.1 0. 'Timed_Obs' 'OBS'\n"
      "-\n";
  const TCase cases[] = {
      {"2.0 without VERSION", "'HALVO SOLUTE TRANSPORT'\n", "100 1.e99 1. 1. 1 1. 1.e99 0.\n",
       "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y'\n",
       // NOBCYC, the node numbers and the 0 over several lines; no comment lines inside.
       "10 2\n\n5 0\n", false},
      {"2.0 named", "'HALVO VERSION 2.0 SOLUTE TRANSPORT'\n", "100 1.e99 1. 1. 1 1. 1.e99 0.\n",
       "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y'\n", "10 2 5 0 'Data Set 8D'\n", false},
      {"2D3D.1", "'HALVO VERSION 2D3D.1 ENERGY'\n", "100 1.e99 1. 1. 1 1. 1.e99 0.\n",
       "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y'\n", "10\n2\n5\n0\n", false},
      {"2.1", "'HALVO VERSION 2.1 SOLUTE TRANSPORT'\n", schedules21,
       "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y'\n", points, false},
      {"2.2", "'HALVO VERSION 2.2 ENERGY TRANSPORT'\n", schedules21,
       "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y' 'Y' 'Y'\n", points, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TInputSketch sketch;
    sketch.Dataset2A = c.Dataset2A;
    // The counts are NN, NE, NPBC, NUBC, NSOP, NSOU and NOBS. The final 2 fits the two observation
    // nodes, 2 and 5, of the older layouts as well as the two points of 2.1 and 2.2; another
    // number would make the reader refuse the file.
    sketch.Dataset3 = "6 2 2 1 0 0 2\n";
    sketch.Dataset6 = c.Dataset6;
    sketch.Dataset8A = c.Dataset8A;
    sketch.Dataset8D = c.Dataset8D;
    if (!c.HasDataset8E) sketch.Dataset8E.clear();
    reader::TBoundaryInput input = ReadSketch(sketch);
    // Datasets 19 and 20 come after all that varies here, so getting the same lists shows that the
    // walk left Datasets 6 and 8 at the right record.
    ExpectPressures(input, {{2, 0.0, 0.0357}, {5, 9800.0, 0.0357}});
    ExpectConcentrations(input, {{-1, 0.0}});
  }
}

TEST(ReaderLayout, EveryMeshKind) {
  struct TCase {
    const char* Dataset2B;
    int NN;
    int NE;
    int Dimensions;
  };
  // The counts must agree with the sizes in the mesh record. A 4 by 3 mesh has 12 nodes and 3 x 2
  // = 6 elements; 2 by 3 by 4 gives 24 nodes and 1 x 2 x 3 = 6 elements. Layered 3 4 2 is 3 layers
  // of 4 nodes, 12 in all, and (3 - 1) x 2 = 4 elements. The irregular meshes state no sizes, so
  // their counts are free.
  const TCase cases[] = {
      {"'2D IRREGULAR MESH'\n", 7, 3, 2},
      {"'2D REGULAR MESH' 4 3\n", 12, 6, 2},
      {"'2D BLOCKWISE MESH' 4 3\n1 3\n2 1 1\n", 12, 6, 2},
      {"'3D IRREGULAR MESH'\n", 9, 2, 3},
      {"'3D REGULAR MESH' 2 3 4\n", 24, 6, 3},
      {"'3D BLOCKWISE MESH' 2 3 4 'Data Set 2B'\n1 1\n1 2\n2 1 2\n", 24, 6, 3},
      {"'3D LAYERED MESH' 3 4 2 'ACROSS'\n", 12, 4, 3},
      {"'3D LAYERED MESH' 3 4 2 WITHIN\n", 12, 4, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Dataset2B);
    TInputSketch sketch;
    sketch.Dataset2B = c.Dataset2B;
    sketch.Dataset3 = std::to_string(c.NN) + " " + std::to_string(c.NE) + " 1 1 0 0 0\n";
    // The node and element records are generated from the same counts as Dataset 3, and the
    // element records also depend on the dimensions. Records left at the example's 6 nodes and 2
    // elements would end the lists too early or too late.
    sketch.Dataset14 = "'NODE' 1. 1. 1. 1.\n" + TInputSketch::NodeRecords(c.NN);
    sketch.Dataset15 =
        "'ELEMENT' 1. 1. 0. 1. 1. 0.1 0.1\n" + TInputSketch::ElementRecords(c.NE, c.Dimensions);
    // The one pressure sits on the last node, the highest number still accepted: with NN = 7 it is
    // node 7, handed back as index 6.
    sketch.Dataset19 = std::to_string(c.NN) + " 5. 0.\n0\n";
    sketch.Dataset20 = "1 0.5\n0\n";
    reader::TBoundaryInput input = ReadSketch(sketch);
    EXPECT_EQ(input.Counts.NN, c.NN);
    EXPECT_EQ(input.Counts.NE, c.NE);
    ExpectPressures(input, {{c.NN - 1, 5.0, 0.0}});
    ExpectConcentrations(input, {{0, 0.5}});
  }
}

// NSCH = 4 covers STEPS, MORE, TIMES and CYCLE. If a list took a line too few or too many, the
// next schedule or the closing '-' would be read from the wrong place and the file refused. In
// STEPS the fifth value ends the list, so the quoted text behind it is not looked at. In TIMES the
// fourth value is the first half of 2*40., and the repeat left over does no harm.
TEST(ReaderLayout, SchedulesWhoseListsRunOverSeveralLines) {
  TInputSketch sketch;
  sketch.Dataset6 =
      "4 1 1\n"
      // NSLIST and its five steps over four lines; an empty line adds nothing.
      "'STEPS' 'STEP LIST' 5 1 2\n"
      "3\n"
      "\n"
      "4 5 'ignored'\n"
      // The count may come on the next line.
      "'MORE' 'STEP LIST'\n"
      "2\n"
      "7 8\n"
      "'TIMES' 'TIME LIST' 'ELAPSED' 1. 4\n"
      " 10.\n"
      "20., 30.\n"
      "2*40.\n"
      "'CYCLE' 'TIME CYCLE' 'ELAPSED' 1. 100 0. 1.e99 60. 9999 1. 1.e-20 1.e99\n"
      "-\n";
  reader::TBoundaryInput input = ReadSketch(sketch);
  ExpectPressures(input, {{2, 0.0, 0.0357}, {5, 9800.0, 0.0357}});
}

TEST(ReaderLayout, SteadyTransportSkipsDataset6UpToItsDash) {
  TInputSketch sketch;
  // STEADY TRANSPORT is what makes the reader pass over Dataset 6; the example's transient mode
  // would have it parsed.
  sketch.Dataset4 = "'SATURATED' 'STEADY FLOW' 'STEADY TRANSPORT' 'COLD' 9999\n";
  // Whatever stands before the '-' record is skipped unread, a list type included.
  sketch.Dataset6 = "0\n'unused' 'STEP LIST' 3\n1 2 3\n'not read' at all\n- 'end of 6'\n";
  reader::TBoundaryInput input = ReadSketch(sketch);
  ExpectPressures(input, {{2, 0.0, 0.0357}, {5, 9800.0, 0.0357}});

  // Here nothing precedes the '-', so the skip must also stop at the very first record.
  sketch.Dataset6 = "-\n";
  input = ReadSketch(sketch);
  EXPECT_EQ(input.Pressures.size(), 2u);
}

TEST(ReaderLayout, ListsWithCommentsInsertsRepeatCountsAndNegativeNodes) {
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  TInputSketch sketch;
  // 2*2 stands for two values of 2 and fills NUBC and NSOP, so the record reads 6, 2, 3, 2, 2, 1,
  // 0. Blanks and commas both separate values, and the text after the seventh is ignored.
  sketch.Dataset3 = "6, 2, 3 2*2 1 0 'NN NE NPBC NUBC NSOP NSOU NOBS'\n";
  // Node 1 comes from this text, nodes 2 to 5 from nodes.inp, and node 6 from the line after the
  // insert, which shows that reading resumes in the outer file. Together they make the NN = 6
  // records required. 4*0. supplies the last four of node 1's six values.
  sketch.Dataset14 =
      "'NODE' 1. 1. 1. 1.\n"
      "1 0 4*0.\n"
      "# a comment between node records\n"
      "\n"
      "@INSERT 55 'nodes.inp'\n"
      "6,0,0.,1.,1.,0.35\n";
  dir.Write(
      "nodes.inp",
      "2 0 0. 0. 1. 0.35\n# inside\n3 0 0. 0. 1. 0.35\n\n4 0 0. 0. 1. 0.35\n5 0 0. 0. 1. 0.35\n");
  // Two entries for NSOP = 2 and one for NSOU = 1. The negative node needs no values after it.
  sketch.Dataset17 = "-2 'set by the user'\n4 1.e-3 0.\n0 'end of 17'\n";
  sketch.Dataset18 = "5 1. \n0\n";
  sketch.Dataset19 =
      "# Dataset 19\n"
      "3 2*0.5\n"
      "@INSERT 56 'pressures.inp'\n"
      "# between entries\n"
      "0 'end'\n";
  // The entries for nodes -4 and 6 join node 3 of the outer file to make NPBC = 3. The exponent
  // letter D is read like E, so 1.5D3 is 1500.
  dir.Write("pressures.inp", "-4 'unknown values'\n\n6 1.5D3, .25 'Data Set 19'\n");
  sketch.Dataset20 = "2 -.25E1\n-6\n0\n";
  dir.Write("model.inp", sketch.Text());
  TReadOutcome outcome = ReadInput("model.inp");
  ASSERT_EQ(outcome.Code, 0) << outcome.Message;
  const reader::TBoundaryInput& input = outcome.Input;
  EXPECT_EQ(input.Counts.NSOP, 2);
  EXPECT_EQ(input.Counts.NSOU, 1);
  // The order is that of the file, with the inserted entries in the place of the insert.
  ExpectPressures(input, {{2, 0.5, 0.5}, {-4, 0.0, 0.0}, {5, 1500.0, 0.25}});
  ExpectConcentrations(input, {{1, -2.5}, {-6, 0.0}});
}

TEST(ReaderLayout, ListsWithACountOf0AreAbsent) {
  TInputSketch sketch;
  sketch.Dataset3 = "6 2 0 0 0 0 0\n";
  // With a count of 0 the dataset is absent altogether, its closing 0 record included.
  sketch.Dataset19.clear();
  sketch.Dataset20.clear();
  reader::TBoundaryInput input = ReadSketch(sketch);
  EXPECT_EQ(input.Counts.NPBC, 0);
  EXPECT_EQ(input.Counts.NUBC, 0);
  EXPECT_TRUE(input.Pressures.empty());
  EXPECT_TRUE(input.Concentrations.empty());
}

TEST(ReaderLayout, FileMayEndWithDataset20) {
  TInputSketch sketch;
  sketch.Dataset22.clear();
  // The last record has no line end, so the end of the file must finish it. The 0.0357 after node
  // -1 is not handed back: the value of a negative node is 0.
  sketch.Dataset20 = "-1 0.0357\n0";
  reader::TBoundaryInput input = ReadSketch(sketch);
  ExpectConcentrations(input, {{-1, 0.0}});
}

TEST(ReaderLayout, NegativeCountsAreHandedBackAsTheyStand) {
  struct TCase {
    const char* Dataset3;
    reader::TDatasetCounts Expected;
  };
  // One negative count per case, for NN, NPBC and NUBC in turn.
  const TCase cases[] = {
      {"-6 2 2 1 0 0 0\n", {-6, 2, 2, 1, 0, 0, 0}},
      {"6 2 -2 1 0 0 0\n", {6, 2, -2, 1, 0, 0, 0}},
      {"6 2 2 -1 0 0 0\n", {6, 2, 2, -1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Dataset3);
    TInputSketch sketch;
    sketch.Dataset3 = c.Dataset3;
    // Nothing after Dataset 3 is read: the run refuses the count.
    sketch.Dataset4 = "'SATURATED' 'TRANSIENT FLOW' 'WHATEVER' 'COLD'\n";
    // 'WHATEVER' is no transport mode and would give code 4 if Dataset 4 were read. The code 0
    // that ReadSketch expects therefore shows that the walk stopped at Dataset 3.
    reader::TBoundaryInput input = ReadSketch(sketch);
    EXPECT_EQ(input.Counts.NN, c.Expected.NN);
    EXPECT_EQ(input.Counts.NE, c.Expected.NE);
    EXPECT_EQ(input.Counts.NPBC, c.Expected.NPBC);
    EXPECT_EQ(input.Counts.NUBC, c.Expected.NUBC);
    EXPECT_TRUE(input.Pressures.empty());
    EXPECT_TRUE(input.Concentrations.empty());
  }
}

TEST(ReaderLayout, KeywordsOnlyByTheWordsThatMatter) {
  // Extra words, unquoted keywords, tab-separated values and CR LF line ends.
  TInputSketch sketch;
  sketch.Dataset2A = "'MYMODEL VERSION 2.2 SOLUTE TRANSPORT EXTRA WORDS' 'more'\r\n";
  // Runs of blanks between the words and tabs between the values; 3 by 2 still gives the 6 nodes
  // and 2 elements of the example.
  sketch.Dataset2B = "'2D  REGULAR  MESH OF SOME KIND'\t3\t2\r\n";
  sketch.Dataset4 = "SATURATED 'TRANSIENT FLOW' TRANSIENT 'COLD' 9999\r\n";
  sketch.Dataset14 = "NODE 1. 1. 1. 1.\r\n" + TInputSketch::NodeRecords(6);
  sketch.Dataset15 = "'ELEMENT' 1. 1. 0. 1. 1. 0.1 0.1\r\n" + TInputSketch::ElementRecords(2, 2);
  reader::TBoundaryInput input = ReadSketch(sketch);
  // Reaching both pressures is proof enough that the earlier records were understood.
  EXPECT_EQ(input.Pressures.size(), 2u);
}

}  // namespace
}  // namespace zelvane::testing
