/*
 * Writes small node files as text, runs the node file pass over them and checks which blocks,
 * comparisons, counts and failure messages come out. The text is put together from a head, whose
 * fourth line sets the layout, time step headers and data lines of fixed columns, one for each
 * node. NodeFileReader goes through a TPassRun, which keeps the blocks and the pressure extremes,
 * while NodeFileHandOff calls ReadNodeFile with a sink of its own to see when blocks are handed
 * on. The node count, set before reading, decides when a block is complete.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check_errors.h"
#include "fake_boundary_reader.h"
#include "node_file/pass/node_file_reader.h"
#include "node_file_pass_run.h"
#include "node_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

using testing::Head2D;
using testing::TPassRun;
using testing::Line2D;
using testing::Right;
using testing::Step;
// Four lines, because the layout is taken from the fourth. In 3-D the pressure starts at offset 46
// and the concentration at 61, each 15 characters wide.
const std::string Head3D = "## title\n##\n##\n## 3-D mesh\n";

// A pass over NodeCount nodes whose pressure list compares node 0 against 1.0, so that the
// pressure extremes tell which time steps were compared.
TPassRun RunFor(int32_t nodeCount) { return TPassRun(nodeCount, {{0, 1.0, 0.0}}); }

class NodeFileReader : public ::testing::Test {
 protected:
  void Read(const std::string& content, TPassRun& run, char separator = '.') {
    run.Read(dir_.Write("run.nod", content), TNodeFileOptions{separator, {}});
  }
  std::string Failure(const std::string& content, int32_t nodeCount) {
    TPassRun run = RunFor(nodeCount);
    const std::string path = dir_.Write("bad.nod", content);
    try {
      run.Read(path);
    } catch (const ECheckFailure& e) {
      // The run is declared outside the try and still exists here, so the file must have been
      // closed on the way out of Read, not by the run's destructor.
      EXPECT_FALSE(testing::ProcessHasFileOpen(path)) << "node file left open";
      return e.what();
    }
    return "no failure";
  }
  testing::TTempDir dir_;
};

TEST_F(NodeFileReader, TwoDimensionalExample) {
  TPassRun run(3, {{0, 100000.0, 0.0}});
  Read(testing::ExampleNodeFile2D, run);
  // Time step 2 has two of its three nodes: only time step 1 is handed on.
  ASSERT_EQ(run.Blocks.size(), 1u);
  EXPECT_EQ(run.Blocks[0].Step, 1);
  EXPECT_EQ(run.Blocks[0].Pressure, (std::vector<double>{1e5, 9.5e4, 9e4}));
  EXPECT_FALSE(run.LastBlockComplete());
  // Node 0 matched exactly.
  EXPECT_TRUE(run.Pressure().Compared);
  EXPECT_EQ(run.Pressure().Max.Calculated, 1e5);
  EXPECT_EQ(run.Pressure().Max.RelativeDifference, 0.0);
}

TEST_F(NodeFileReader, ThreeDimensionalExampleStopsAtTheEndLine) {
  TPassRun run = RunFor(2);
  // The block before the end line already has its two nodes, and the added line has neither a
  // leading # nor a bar nor dashes. If it were read, it would count as a third data line and end
  // the pass with a failure.
  Read(testing::ExampleNodeFile3D + "this line is never read\n", run);
  ASSERT_FALSE(run.Blocks.empty());
  EXPECT_EQ(run.Blocks.back().Pressure, (std::vector<double>{2e5, 1.95e5}));
  EXPECT_EQ(run.Blocks.back().Concentration, (std::vector<double>{20.0, 20.0}));
  EXPECT_TRUE(run.LastBlockComplete());
  EXPECT_TRUE(run.Pressure().Compared) << "the last block before the end line is compared";
}

TEST_F(NodeFileReader, LayoutComesFromTheFourthLineOnly) {
  // Each file's one data line holds 1 in the 2-D pressure field and 2 in the 3-D one.
  const std::string data = std::string(31, ' ') + Right("1.0", 15) + Right("2.0", 15) +
                           Right("2.0", 15) + Right("0.0", 15) + "\n";
  // The layout counts only on the fourth line, and only if that is a header line: one that begins
  // with #, or has a bar or three dashes in it. ' 2-D #' has its # at the end and is thus no
  // header line. The rows that expect 2.0 are read as 3-D, which is also what applies when no line
  // names a layout.
  struct {
    const char* Name;
    std::string Top;
    double Pressure;
  } cases[] = {
      {"2-D on the fourth line", "#\n#\n#\n# 2-D\n", 1.0},
      {"2-D on the third line", "#\n#\n# 2-D\n#\n", 2.0},
      {"2-D on the fifth line", "#\n#\n#\n#\n# 2-D\n", 2.0},
      {"empty lines count", "\n\n#\n# 2-D\n", 1.0},
      {"fourth line no header", "#\n#\n#\n 2-D #\n", 2.0},
      {"fourth line header by dashes", "#\n#\n#\n 2-D ---\n", 1.0},
      {"fourth line header by bar", "#\n#\n#\n 2-D |\n", 1.0},
      {"no layout line at all", "", 2.0},
  };
  for (const auto& c : cases) {
    TPassRun run = RunFor(1);
    Read(c.Top + Step("1") + data, run);
    ASSERT_EQ(run.Blocks.size(), 1u) << c.Name;
    EXPECT_EQ(run.Blocks[0].Pressure[0], c.Pressure) << c.Name;
  }
}

TEST_F(NodeFileReader, TimeStepsDecideWhatIsTakenAndCompared) {
  // Node 0's pressure in each block tells which blocks were compared (against 1.0).
  struct {
    const char* Name;
    std::string Body;
    bool Compared;
    // The extremes are those of the relative difference, so against 1.0 the calculated values 2, 3
    // and 5 give 2 as the minimum and 5 as the maximum.
    double MinCalculated;
    double MaxCalculated;
    // This is about the last block taken: a skipped header 0 or -4 leaves the complete block
    // before it as the last, while a closing header of step 2 opens an empty block and makes this
    // false.
    bool LastBlockComplete;
  } cases[] = {
      {"data before the first header is skipped", Line2D("x", "x") + Step("1") + Line2D("2", "0") +
                                                      Step("2"),
       true, 2, 2, false},
      {"header 0 of a transient run leaves its lines unread",
       Step("1") + Line2D("2", "0") + Step("0") + Line2D("bad", "bad") + Step("3") + Line2D("3", "0"),
       true, 2, 3, true},
      {"negative header behaves like 0", Step("1") + Line2D("2", "0") + Step("-4") + Line2D("x", "x"),
       true, 2, 2, true},
      {"repeated numbers start new blocks",
       Step("1") + Line2D("2", "0") + Step("1") + Line2D("3", "0") + Step("1") + Line2D("5", "0") + Step("1"),
       true, 2, 5, false},
      {"an incomplete block is not compared and is reset",
       Step("1") + Step("2") + Line2D("4", "0") + Step("3"), true, 4, 4, false},
      {"TIME STEP on a data line is data",
       Step("1") + std::string(31, ' ') + Right("6", 15) + Right("0", 15) + " TIME STEP\n" + Step("2"),
       true, 6, 6, false},
      {"RUN TERMINATED on a time step header does not stop",
       Step("1") + Line2D("2", "0") + "## TIME STEP        2 RUN TERMINATED\n" + Line2D("7", "0") +
           Step("3"),
       true, 2, 7, false},
      {"RUN TERMINATED stops", Step("1") + Line2D("2", "0") + "## RUN TERMINATED\n" + Step("x"),
       true, 2, 2, true},
      {"a blank before # makes a data line", Step("1") + Line2D("2", "0").replace(0, 2, " #") +
                                                 Step("2"),
       true, 2, 2, false},
      {"hexadecimal step number", Step("$1F") + Line2D("2", "0") + Step("0x20"), true, 2, 2, false},
  };
  // With one node, each data line that is taken completes its block. Rows use x or bad as fields
  // where lines must stay unread: if such a line were converted, the pass would throw and the test
  // would fail.
  for (const auto& c : cases) {
    TPassRun run = RunFor(1);
    Read(Head2D + c.Body, run);
    EXPECT_EQ(run.Pressure().Compared, c.Compared) << c.Name;
    EXPECT_EQ(run.Pressure().Min.Calculated, c.MinCalculated) << c.Name;
    EXPECT_EQ(run.Pressure().Max.Calculated, c.MaxCalculated) << c.Name;
    EXPECT_EQ(run.LastBlockComplete(), c.LastBlockComplete) << c.Name;
  }
}

TEST_F(NodeFileReader, FailuresCarryTheirMessages) {
  // The step number is the nine characters after the first twelve of the header, and blanks may
  // only lead it, so '      1 2' and '    12   ' fail as a whole. '#TIME STEP' has ten characters
  // and leaves nothing to convert. The pressure field starts after 31 characters, so 30 blanks and
  // a 1 end just before it.
  struct {
    const char* Name;
    std::string Content;
    int32_t NodeCount;
    // A field is quoted as rewritten for conversion, with an E put in for each sign inside it. The
    // offsets are those of the text before any E went in: in 1+2-3 the signs stand at 1 and 3, so
    // the first E gives 1E+2-3 and the second, at offset 3, gives 1E+E2-3. 1.0+309 becomes a
    // number above the largest double, about 1.8E+308, and overflows.
    const char* Message;
  } cases[] = {
      {"blank inside the number", Head2D + "## TIME STEP      1 2\n", 1,
       "'      1 2' is not a valid integer value"},
      {"blank after the number", Head2D + "## TIME STEP    12   \n", 1,
       "'    12   ' is not a valid integer value"},
      {"letters", Head2D + "## TIME STEP  abc\n", 1, "'  abc' is not a valid integer value"},
      {"header shorter than 13", Head2D + "#TIME STEP\n", 1, "'' is not a valid integer value"},
      {"more data lines than nodes", Head2D + Step("1") + Line2D("1", "0") + Line2D("1", "0") +
                                         Line2D("1", "0"),
       2, "Assertion failure (frmCompareBoundariesUnit, line 376)"},
      {"any data line with no nodes", Head2D + Step("1") + Line2D("1", "0"), 0,
       "Assertion failure (frmCompareBoundariesUnit, line 376)"},
      {"line of blanks", Head2D + Step("1") + "      \n", 1, "'' is not a valid floating point value"},
      {"line ending before the pressure field", Head2D + Step("1") + std::string(30, ' ') + "1\n", 1,
       "'' is not a valid floating point value"},
      {"3-D line ending before its concentration field", Head3D + Step("1") + Line2D("1", "2"), 1,
       "'' is not a valid floating point value"},
      {"bad pressure", Head2D + Step("1") + Line2D("1.5-x", "0"), 1,
       "'1.5E-x' is not a valid floating point value"},
      {"bad concentration", Head2D + Step("1") + Line2D("1", "1+2-3"), 1,
       "'1E+E2-3' is not a valid floating point value"},
      {"pressure converted first", Head2D + Step("1") + Line2D("p", "c"), 1,
       "'p' is not a valid floating point value"},
      {"overflow", Head2D + Step("1") + Line2D("1.0+309", "0"), 1, "Floating point overflow"},
  };
  for (const auto& c : cases) EXPECT_EQ(Failure(c.Content, c.NodeCount), c.Message) << c.Name;
}

TEST_F(NodeFileReader, FieldsAreCutAtTheLineEndAndNothingElseIsRead) {
  // The first line's concentration field starts at offset 31 + 15 = 46 and holds just the three
  // characters up to the line end. The second line has both fields in full before the garbage.
  TPassRun run = RunFor(2);
  // The concentration field is cut short by the line end; characters after it are ignored.
  Read(Head2D + Step("1") + std::string(31, ' ') + Right("5", 15) + "  7" + "\n" +
           std::string(31, ' ') + Right("6", 15) + Right("8", 15) + "garbage garbage\n",
       run);
  ASSERT_EQ(run.Blocks.size(), 1u);
  EXPECT_EQ(run.Blocks[0].Pressure, (std::vector<double>{5, 6}));
  EXPECT_EQ(run.Blocks[0].Concentration, (std::vector<double>{7, 8}));
}

TEST_F(NodeFileReader, CommaSeparatorAndFortranForms) {
  TPassRun run = RunFor(3);
  // A point is still taken as the decimal separator when the option says comma, as in 2.5. Both D
  // and a bare sign start an exponent, so 1,5D+03 is 1500, -2,25-1 is -0.225 and 1.0+2 is 100.
  Read(Head2D + Step("1") + Line2D("1,5D+03", "2.5") + Line2D("-2,25-1", "1.0+2") +
           Line2D("  .5  ", "3,"),
       run, ',');
  ASSERT_EQ(run.Blocks.size(), 1u);
  EXPECT_EQ(run.Blocks[0].Pressure, (std::vector<double>{1500, -0.225, 0.5}));
  EXPECT_EQ(run.Blocks[0].Concentration, (std::vector<double>{2.5, 100, 3}));
}

TEST_F(NodeFileReader, LineEndsAndOddBytesReadAlike) {
  const std::string lf = Head2D + Step("1") + Line2D("1.5E+00", "2") + Line2D("2.5", "3") + Step("2");
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // If the carriage return stayed in the text, it would push the last digit of the right-aligned
  // number out of its field.
  std::string loneCarriageReturns = lf;
  loneCarriageReturns.insert(lf.find("1.5E+00"), 1, '\r');  // dropped from the text
  const std::string ctrlZ = lf + "\x1a" + "garbage that is never read\n";
  const std::string noFinalLineEnd = Head2D + Step("1") + Line2D("1.5E+00", "2") + Line2D("2.5", "3");
  for (const std::string& content : {lf, crlf, loneCarriageReturns, ctrlZ,
                                     noFinalLineEnd.substr(0, noFinalLineEnd.size() - 1)}) {
    TPassRun run = RunFor(2);
    Read(content, run);
    ASSERT_EQ(run.Blocks.size(), 1u);
    EXPECT_EQ(run.Blocks[0].Pressure, (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(run.Blocks[0].Concentration, (std::vector<double>{2, 3}));
  }
}

TEST_F(NodeFileReader, LinesLongerThanTheReadBlock) {
  // 5 MB of trailing text on a data line, beyond any block the reader starts with.
  const std::string tail(5 << 20, 'z');
  TPassRun run = RunFor(2);
  Read(Head2D + Step("1") + std::string(31, ' ') + Right("4", 15) + Right("5", 15) + tail + "\n" +
           Line2D("6", "7"),
       run);
  ASSERT_EQ(run.Blocks.size(), 1u);
  EXPECT_EQ(run.Blocks[0].Pressure, (std::vector<double>{4, 6}));
  EXPECT_EQ(run.Blocks[0].Concentration, (std::vector<double>{5, 7}));
  EXPECT_TRUE(run.LastBlockComplete());
}

TEST_F(NodeFileReader, ColumnHeadingsMoveTheFieldsFromTheirBlockOn) {
  // These headings end where the fixed 2-D columns do: the pressure runs from offset 31 to 46 and
  // the concentration from there to 61, so time step 1 reads as it would without them.
  const std::string plainHeading =
      "##             X              Y       Pressure  Concentration     Saturation\n";
  // The node column is 9 characters wide and each later one 15, which puts the pressure at offset
  // 9 + 15 + 15 = 39 and the concentration at 54.
  const std::string nodeHeading =
      "##   Node              X              Y       Pressure  Concentration     Saturation\n";
  // A data line with a node number column: the fixed 2-D fields hold Y and the pressure's head.
  auto nodeLine = [](int node, std::string_view p, std::string_view c) {
    return Right(std::to_string(node), 9) + Right("1.0", 15) + Right("2.0", 15) + Right(p, 15) +
           Right(c, 15) + Right("1.0", 15) + "\n";
  };
  TPassRun run = RunFor(2);
  Read(Head2D + Step("1") + plainHeading + Line2D("3", "4") + Line2D("5", "6") + Step("2") +
           nodeHeading + nodeLine(1, "7", "8") + nodeLine(2, "9", "10"),
       run);
  ASSERT_EQ(run.Blocks.size(), 2u);
  EXPECT_EQ(run.Blocks[1].Pressure, (std::vector<double>{7, 9}));
  EXPECT_EQ(run.Blocks[1].Concentration, (std::vector<double>{8, 10}));
  // Time step 1 was read from the fixed columns before the heading changed them.
  EXPECT_EQ(run.Blocks[0].Pressure, (std::vector<double>{3, 5}));
  EXPECT_EQ(run.Pressure().Min.Calculated, 3);

  // Headings that are not exactly right change nothing.
  for (const std::string& heading :
       {std::string("##    Node              X              Y       Pressure  Concentration\n"),
        std::string("##   Node              X              Y  Concentration     Saturation\n")}) {
    // The first heading has one blank too many before Node, the second has no pressure column. If
    // either were taken, the fields would move and 3 and 4 would not be found.
    TPassRun fixed = RunFor(1);
    Read(Head2D + Step("1") + heading + Line2D("3", "4"), fixed);
    ASSERT_EQ(fixed.Blocks.size(), 1u) << heading;
    EXPECT_EQ(fixed.Blocks[0].Pressure[0], 3) << heading;
    EXPECT_EQ(fixed.Blocks[0].Concentration[0], 4) << heading;
  }
}

TEST_F(NodeFileReader, OpenFailuresAndTheFileClosedAfterwards) {
  TPassRun run = RunFor(1);
  const std::string missing = (dir_.Path() / "missing.nod").string();
  try {
    run.Read(missing);
    // ADD_FAILURE does not leave the test, so the second half, a good file read into the same run,
    // is checked in any case.
    ADD_FAILURE() << "no failure";
  } catch (const ECheckFailure& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  const std::string path = dir_.Write("ok.nod", Head2D + Step("1") + Line2D("1", "1"));
  run.Read(path);
  EXPECT_FALSE(testing::ProcessHasFileOpen(path));
}

}  // namespace
}  // namespace zelvane

namespace zelvane {
namespace {

// A sink that keeps each block's step and time, and fails at the block of FailAt.
struct TFailingSink final : TBlockSink {
  void TakeBlock(const TNodeFileBlock& Block) override {
    Taken.emplace_back(Block.Step, Block.Time);
    if (Block.Step == FailAt) throw ECheckFailure("the sink's own failure");
  }
  int32_t FailAt = -1;
  std::vector<std::pair<int32_t, std::optional<double>>> Taken;
};

class NodeFileHandOff : public ::testing::Test {
 protected:
  std::string Timed(int step, const char* time) {
    return "## TIME STEP" + testing::Right(std::to_string(step), 9) + "  Time: " + time + " sec\n";
  }
  // A node count of 1 makes each data line a complete block. Nothing is caught here, so what the
  // sink throws can reach the test.
  TNodeFileOutcome Read(const std::string& content, TFailingSink& sink) {
    TNodeFileSetup setup;
    setup.NodeCount = 1;
    return ReadNodeFile(dir_.Write("run.nod", content), setup, sink, {});
  }
  testing::TTempDir dir_;
};

TEST_F(NodeFileHandOff, EachCompleteBlockIsHandedOnOnceInFileOrderWithItsOwnTime) {
  TFailingSink sink;
  const TNodeFileOutcome outcome =
      Read(Head2D + Timed(1, "1.0E+02") + Line2D("1", "0") + Timed(2, "2.0E+02") +
               Timed(3, "3.0E+02") + Line2D("3", "0") + Timed(4, "4.0E+02"),
           sink);
  ASSERT_EQ(sink.Taken.size(), 2u) << "the empty blocks of steps 2 and 4 are not";
  EXPECT_EQ(sink.Taken[0], std::make_pair(1, std::optional<double>(100.0)));
  EXPECT_EQ(sink.Taken[1], std::make_pair(3, std::optional<double>(300.0)));
  EXPECT_EQ(outcome.Account.BlocksRead, 4);
  EXPECT_EQ(outcome.Account.CompleteBlocks, 2);
}

// The last line without a line end is tried on its own: it may be cut. A block it closes is
// handed on only once the line has read, with the block's own time, and a failure of the
// sink there is the check's, not a sign of a cut line.
TEST_F(NodeFileHandOff, ABlockClosedByAnUnendedLastLineIsHandedOnAfterTheLine) {
  const std::string file = Head2D + Timed(1, "1.0E+02") + Line2D("1", "0") + Timed(2, "2.0E+02");
  // Without its line end, the header of step 2 is the unended last line, and block 1 is still open
  // when the reader comes to it.
  const std::string unended = file.substr(0, file.size() - 1);

  TFailingSink sink;
  const TNodeFileOutcome outcome = Read(unended, sink);
  ASSERT_EQ(sink.Taken.size(), 1u);
  EXPECT_EQ(sink.Taken[0], std::make_pair(1, std::optional<double>(100.0)));
  EXPECT_EQ(outcome.LastPrintedStep, 2);
  EXPECT_FALSE(outcome.Account.EndsInsideLine);

  TFailingSink failing;
  failing.FailAt = 1;
  try {
    Read(unended, failing);
    ADD_FAILURE() << "no failure";
  } catch (const ECheckFailure& e) {
    EXPECT_EQ(e.Message(), "the sink's own failure");
  }

  // A cut last line hands nothing on and changes nothing of the account.
  TFailingSink cut;
  // The number field is '   1x', which is no integer and would fail in a line that has a line end.
  // Unended, the line is taken as cut, so the account keeps one header, that of step 1.
  const TNodeFileOutcome cutOutcome = Read(Head2D + Timed(1, "1.0E+02") + "## TIME STEP   1x", cut);
  EXPECT_TRUE(cut.Taken.empty());
  EXPECT_TRUE(cutOutcome.Account.EndsInsideLine);
  EXPECT_EQ(cutOutcome.Account.TimeStepHeaders, 1);
  EXPECT_EQ(cutOutcome.LastPrintedStep, 1);
}

}  // namespace
}  // namespace zelvane
