// The node file pass shared out between threads against the same pass made by one thread,
// front to back: on files that exercise every rule of the pass, cut into pieces of many sizes,
// both must end alike, in the same state or the same failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "check_errors.h"
#include "comparison/boundary_comparison.h"
#include "node_file/pass/data_line.h"
#include "node_file/pass/node_file_reader.h"
#include "node_file_pass_run.h"
#include "node_file_text.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane {
namespace {

using testing::Head2D;
using testing::Line2D;
using testing::Right;
using testing::Step;

// Three data lines of the 2-D layout, each pressure P and concentration C.
std::string Block(const char* Number, const char* P = "1.0E+00", const char* C = "5.0E-01") {
  // Three is the node count StartRun sets, so the block is complete. The defaults equal the usual
  // specified values, 1.0 and 0.5, so only what a case passes makes a difference.
  return Step(Number) + Line2D(P, C) + Line2D(P, C) + Line2D(P, C);
}

// A data line after the heading "Node, Pressure, Temperature".
std::string NodeLine(const char* P, const char* C) {
  return Right("1", 9) + Right(P, 15) + Right(C, 15) + "\n";
}

const std::string Comma = "1,0E+00";

// Cases fills this by position, so a new field belongs at the end and needs a default. Anywhere
// else it would take the value meant for the next field in the longer rows.
struct TThreadsCase {
  std::string Name;
  std::string Content;
  // The one-thread pass's failure, empty when it ends in results: says what the case is about.
  std::string Failure;
  bool StepZeroSolved = false;
  char Separator = '.';
  // The lists' nodes marked, as a run does; without marks every field is converted.
  bool MarkNeeded = true;
  // Given to both nodes of the pressure list. One case sets -1.7e308 against a calculated
  // 1.7E+308: their difference, 3.4e308, lies above the largest double, so the comparison itself
  // overflows.
  double SpecifiedPressure = 1.0;
};

// The message quotes the field as rewritten for conversion, not as it stands in the file: with a
// comma as separator, the file's 1,0.0 is reported as 1,0,0.
std::string Bad(const char* Rewritten) {
  return std::string("'") + Rewritten + "' is not a valid floating point value";
}

const std::string TooMany(messages::TooManyDataLines);

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::vector<TThreadsCase> Cases() {
  const std::string lf(1, '\n');
  // The blanks go in before the line end, so the fields keep their columns while the line grows
  // past 10000 bytes, more than twice the largest piece the test uses, 4096.
  std::string longLine = Line2D("1.0E+00", "5.0E-01");
  longLine.insert(longLine.size() - 1, std::string(10000, ' '));
  // Its fields first; then carriage returns, dashes that never make three, and NUL bytes.
  std::string longData = Line2D("1.5E+00", "5.0E-01");
  // With the carriage returns dropped, each six bytes read as a blank and two dashes, so three
  // dashes never meet and the line stays a data line. In all, 3000 x 6 + 20000 = 38000 bytes
  // follow the fields. The NUL bytes are built by count, because a string made from a literal
  // would end at the first one.
  longData.insert(longData.size() - 1, Repeated(" -\r-\r\r", 3000) + std::string(20000, '\0'));
  // Failures must come out in file order, whichever thread meets its own first: a case with two
  // errors expects the earlier one, and the message shows which that is. Within one line the count
  // goes first: a fourth data line with an x in it is reported as one too many, not as a bad
  // number. Cases that end well have an empty failure and are there for the state they leave, such
  // as the table of solved steps or which of several equal differences is kept.
  return {
      {"complete blocks are compared at each header",
       Head2D + Block("1") + Block("2", "1.5E+00", "5.5E-01") + Block("3", "2.0E+00") + Step("4") +
           Line2D("3.0E+00", "5.0E-01"),
       ""},
      {"a block longer than the node count fails",
       Head2D + Block("1") + Step("2") + Line2D("1.0", "1.0") + Line2D("1.0", "1.0") +
           Line2D("1.0", "1.0") + Line2D("1.0", "1.0") + Block("3"),
       TooMany},
      {"a bad field before a data line too many is reported",
       Head2D + Block("1") + Step("2") + Line2D("1.0", "1.0") + Line2D("1.0", "1.0") +
           Line2D("1.0", "1.0.0") + Line2D("1.0", "1.0"),
       Bad("1.0.0")},
      {"a data line too many before a bad field is reported",
       Head2D + Block("1") + Step("2") + Line2D("1.0", "1.0") + Line2D("1.0", "1.0") +
           Line2D("1.0", "1.0") + Line2D("1.0", "x"),
       TooMany},
      {"the earliest of two bad fields is reported",
       Head2D + Block("1") + Block("2", "1.0E+00", "5.0E-0x") + Block("3", "xyz"), Bad("5.0E-0x")},
      {"a bad field at a node no list names is reported",
       Head2D + Block("1") + Step("2") + Line2D("1.0", "1.0") + Line2D("1.0", "1.0") +
           Line2D("1.0y", "1.0"),
       Bad("1.0y")},
      {"an overflowing field at a node no list names is reported",
       Head2D + Block("1") + Step("2") + Line2D("1.0", "1.0") + Line2D("1.0", "1.0") +
           Line2D("1.0", "1.0E+999"),
       std::string(messages::FloatingPointOverflow)},
      {"a bad time step number after a bad field",
       Head2D + Block("1") + Block("2", "1.0", "xyz") + Step("3x"), Bad("xyz")},
      {"a bad time step number before a bad field",
       Head2D + Block("1") + Step("3x") + Line2D("1.0", "xyz"), InvalidIntegerMessage("       3x")},
      {"a comparison that overflows is reported before a later bad field",
       Head2D + Block("1", "1.7E+308") + Block("2", "1.0", "xyz"),
       std::string(messages::FloatingPointOverflow), false, '.', true, -1.7e308},
      {"fields of every Fortran form",
       Head2D + Block("1", "1.0+00", "5.0D-01") + Block("2", "  +1.E0  ", ".5") +
           Block("3", "1.0E+100", "5.0d-1") + Block("4", "9.99999999E-299"),
       ""},
      {"Ctrl-Z in the middle of a line ends the file",
       Head2D + Block("1") + Step("2") + Right("", 31) + Right("2.0", 15) + Right("0.5", 15) +
           " \x1a garbage\n" + Block("3"),
       ""},
      {"Ctrl-Z right after a line end ends the file",
       Head2D + Block("1") + Block("2", "2.0") + "\x1a" + Block("3", "xyz"), ""},
      {"a last line without a line end",
       Head2D + Block("1") + Step("2") + Line2D("1.0", "1.0") + Line2D("1.0", "1.0") +
           Right("", 31) + Right("2.0", 15) + Right("1.0", 15),
       ""},
      {"carriage returns in line ends and inside lines",
       "## title\r\n##\r\n##\r\n## 2-D\r\n" + Step("1") + Line2D("1.0", "1.0") + "\r" +
           Line2D("1.\r0", "1.0") + Line2D("1.0", "1.0") + "## -\r--\r\n" + "-\r-\r-\n" +
           Step("2") + Line2D("3.0", "1.0") + Line2D("1.0", "1.0") + Line2D("1.0", "1.0"),
       ""},
      {"the end line stops the reading",
       Head2D + Block("1") + Block("2", "2.0") + "## RUN TERMINATED DUE TO ERROR\n" +
           Block("3", "xyz"),
       ""},
      {"column headings move the fields from their block on",
       Head2D + Block("1") + "##   Node       Pressure    Temperature\n" + Step("2") +
           NodeLine("2.0", "0.5") + NodeLine("1.0", "0.5") + NodeLine("1.0", "0.5") + Step("3") +
           NodeLine("1.0", "0.25") + NodeLine("1.0", "0.5") + NodeLine("1.0", "xyz"),
       Bad("xyz")},
      // Read in the 3-D layout, the 2-D lines have no concentration field.
      {"the layout line is the fourth line only",
       "## title\n##\n##\n##\n## 2-D mesh\n" + Block("1") + Block("2"), Bad("")},
      {"a heading before the layout line wins",
       "##             X              Y              Z       Pressure    Temperature\n##\n##\n"
       "## 2-D\n" +
           Block("1") + Block("2"),
       Bad("")},
      {"steady runs read the blocks of step 0",
       Head2D + Block("0", "2.0") + Block("1") + Step("2") + Line2D("1.0", "1.0"), "", true},
      {"the table of solved steps is taken in",
       Head2D + "##  Time steps   [Printed? / Latest time step computed]\n" +
           "##   2  1.0E+02  Y   1  Y   2  Y   2\n" + "##   1  5.0E+01  Y   1  Y   1  Y   1\n" +
           "## \n" + Block("1") + Block("2", "3.0") + "##   3  2.0E+02  Y   3  Y   3  Y   3\n",
       ""},
      {"data lines before the first header are not read",
       Head2D + Line2D("bad", "bad") + Line2D("1", "2") + lf + Block("1") + Block("2"), ""},
      {"empty lines inside a block",
       Head2D + Step("1") + Line2D("1.0", "1.0") + lf + lf + Line2D("2.0", "1.0") + lf +
           Line2D("1.0", "1.0") + Block("2"),
       ""},
      {"equal differences keep the first one found",
       Head2D + Block("1", "2.0", "1.0") + Block("2", "2.0", "1.0") + Block("3", "2.0", "1.0"), ""},
      {"a line longer than the pieces",
       Head2D + Step("1") + Line2D("1.0", "1.0") + longLine + Line2D("1.0", "1.0") + Block("2"),
       ""},
      {"every field converted without marks", Head2D + Block("1") + Block("2", "2.0", "1.0"), "",
       false, '.', false},
      {"a comma as decimal separator",
       Head2D + Block("1", Comma.c_str(), "0,5") + Block("2", "1.0", "1,0.0"), Bad("1,0,0"), false,
       ','},
      {"an empty file", "", ""},
      {"only line ends", "\n\n\n\n\n\n\n\n", ""},
      // More lines than a piece keeps account of: the calling thread reads them itself.
      {"many empty and comment lines between blocks",
       Head2D + Block("1") + std::string(600, '\n') + Repeated("#\n", 300) +
           Repeated("#\r\n", 200) + Block("2", "2.0") + Repeated("## x\n", 100) +
           Block("3", "1.0", "xyz"),
       Bad("xyz")},
      {"many empty lines inside a block",
       Head2D + Step("1") + Line2D("1.0", "1.0") + std::string(700, '\n') +
           Line2D("1.5", "1.0") + std::string(300, '\n') + Line2D("1.0", "1.0") + Block("2"),
       ""},
      // Lines longer than a piece reaches past its end, read by the calling thread, which
      // keeps only the fields of a data line and looks through the rest.
      {"a long data line whose fields are read",
       Head2D + Step("1") + Line2D("1.0", "1.0") + longData + Line2D("1.0", "1.0") + Block("2"),
       ""},
      {"a long line with a bar far into it is a header line",
       Head2D + Block("1") + std::string(30000, 'x') + "|\n" + Block("2"), ""},
      {"a long line with dashes joined across carriage returns is a header line",
       Head2D + Block("1") + std::string(30000, ' ') + "-\r-\r\r-\n" + Block("2"), ""},
      {"a long data line one too many",
       Head2D + Block("1") + longData + Block("2"), TooMany},
      // A crashed run: NUL bytes without a line end, longer than a cut last line is taken.
      {"a long last line of NUL bytes one too many",
       Head2D + Block("1") + Block("2") + std::string(70000, '\0'), TooMany},
      {"a long last line of NUL bytes inside a block",
       Head2D + Block("1") + Step("2") + std::string(70000, '\0'), Bad("")},
  };
}

// The same file in the 3-D layout: the layout line says so, and every data line has one
// coordinate column more.
std::string InThreeDimensions(const std::string& content) {
  std::string out;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    // The line keeps its line end, and a last line without one runs to the end of the text. As
    // start is below the size, the line has at least one byte and line[0] can be read.
    end = end == std::string::npos ? content.size() : end + 1;
    std::string line = content.substr(start, end - start);
    // Searching backwards from position 0 can match only the start of the line, so a 2-D elsewhere
    // is left alone. Data lines are known by their first byte, a blank or a carriage return. The
    // 15 blanks in front move the pressure from offset 31 to 46 and the concentration from 46 to
    // 61.
    if (line.rfind("## 2-D", 0) == 0)
      line.replace(3, 3, "3-D");
    else if (line[0] == ' ' || line[0] == '\r')
      line.insert(0, 15, ' ');
    out += line;
    start = end;
  }
  return out;
}

std::vector<TThreadsCase> BothLayouts() {
  // In the first of these the heading sets the columns, so shifted data lines would no longer fit
  // it. In the other two the shifted data would fit the 3-D columns, and the failure the row
  // expects would not come. The names must match those in Cases exactly, or the case gets a 3-D
  // twin after all.
  const std::vector<std::string> onlyTwoD = {"column headings move the fields from their block on",
                                             "the layout line is the fourth line only",
                                             "a heading before the layout line wins"};
  std::vector<TThreadsCase> cases = Cases();
  // Taken before the loop, as the loop appends to the same vector and would otherwise go on into
  // the 3-D cases it has just made.
  const std::size_t twoD = cases.size();
  for (std::size_t i = 0; i < twoD; ++i) {
    if (std::find(onlyTwoD.begin(), onlyTwoD.end(), cases[i].Name) != onlyTwoD.end()) continue;
    // A copy, not a reference: push_back may move the vector's elements and leave a reference
    // dangling.
    TThreadsCase threeD = cases[i];
    threeD.Name += " in 3-D";
    threeD.Content = InThreeDimensions(threeD.Content);
    cases.push_back(threeD);
  }
  return cases;
}

// What a pass leaves behind: the state it changed, or its failure, and the progress reports.
struct TOutcome {
  std::string Failure;
  testing::TPassRun Run;
  std::vector<uint64_t> Reports;
};

// Stricter than ==: 0.0 and -0.0 count as different, while a NaN matches another of the same bits.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The difference alone would not tell which of several equal ones was kept. Node and time step do,
// so a later piece that wrongly replaces an equal extreme of an earlier one shows up here.
bool SameExtreme(const TBoundaryExtreme& a, const TBoundaryExtreme& b) {
  return SameBits(a.RelativeDifference, b.RelativeDifference) && a.NodeIndex == b.NodeIndex &&
         SameBits(a.Specified, b.Specified) && SameBits(a.Calculated, b.Calculated) &&
         a.TimeStep == b.TimeStep;
}

bool SameValues(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Where two outcomes differ, or empty.
// A failure leaves nothing behind but its message.
std::string Difference(const TOutcome& a, const TOutcome& b) {
  if (a.Failure != b.Failure) return "failure '" + a.Failure + "' against '" + b.Failure + "'";
  if (!a.Failure.empty()) return {};
  const testing::TPassRun& s = a.Run;
  const testing::TPassRun& t = b.Run;
  for (const TBoundaryList list : BoundaryLists) {
    const TListResult& r = s.Lists[list];
    const TListResult& q = t.Lists[list];
    if (!SameExtreme(r.Max, q.Max) || !SameExtreme(r.Min, q.Min)) return "extremes";
    if (r.Compared != q.Compared) return "lists compared";
  }
  const TNodeFileOutcome& o = s.Outcome;
  const TNodeFileOutcome& p = t.Outcome;
  if (o.LastPrintedStep != p.LastPrintedStep) return "last printed step";
  if (o.ModelRunFailed != p.ModelRunFailed) return "model run failed";
  if (o.Account.BlocksRead != p.Account.BlocksRead ||
      o.Account.CompleteBlocks != p.Account.CompleteBlocks ||
      o.Account.LastBlockIncomplete != p.Account.LastBlockIncomplete ||
      o.Account.LastCompleteStep != p.Account.LastCompleteStep)
    return "last block";
  if (s.Blocks.size() != t.Blocks.size()) return "blocks handed on";
  for (std::size_t i = 0; i < s.Blocks.size(); ++i)
    if (s.Blocks[i].Step != t.Blocks[i].Step ||
        !SameValues(s.Blocks[i].Pressure, t.Blocks[i].Pressure) ||
        !SameValues(s.Blocks[i].Concentration, t.Blocks[i].Concentration))
      return "node values of block " + std::to_string(i);
  if (o.SolvedSteps.size() != p.SolvedSteps.size()) return "table of solved steps";
  for (std::size_t i = 0; i < o.SolvedSteps.size(); ++i)
    if (o.SolvedSteps[i].Step != p.SolvedSteps[i].Step ||
        o.SolvedSteps[i].Pressure != p.SolvedSteps[i].Pressure ||
        o.SolvedSteps[i].Concentration != p.SolvedSteps[i].Concentration)
      return "table of solved steps";
  return {};
}

void PrintTo(const TThreadsCase& c, std::ostream* out) { *out << c.Name; }

class NodeFileThreads : public ::testing::TestWithParam<TThreadsCase> {
 protected:
  // Three nodes: nodes 1 and 2 have a specified pressure, node 2 a specified concentration,
  // and node 3 none, so that its fields are only checked.
  testing::TPassRun StartRun() const {
    const TThreadsCase& c = GetParam();
    // Node indexes count from 0: 0 and 1 in the pressure list are nodes 1 and 2, and index 2,
    // which is in neither list, is node 3.
    testing::TPassRun run(3, {{0, c.SpecifiedPressure, 0.0}, {1, c.SpecifiedPressure, 0.0}},
                          {{1, 0.5}});
    run.Setup.StepZeroSolved = c.StepZeroSolved;
    if (c.MarkNeeded) run.ReadOnlyNeededFields();
    return run;
  }

  TOutcome Pass(unsigned threads, std::size_t chunkBytes) {
    TOutcome outcome{{}, StartRun(), {}};
    TNodeFileOptions options;
    options.DecimalSeparator = GetParam().Separator;
    options.Threads = threads;
    options.ChunkBytes = chunkBytes;
    // Most of these files are tiny, and a pass is shared out only from a certain size on. With 0
    // even the smallest one goes to the threads.
    options.ParallelFromBytes = 0;
    options.Progress = [&outcome](uint64_t read, uint64_t) { outcome.Reports.push_back(read); };
    try {
      outcome.Run.Read(path_, options);
    } catch (const ECheckFailure& e) {
      outcome.Failure = e.what();
    }
    return outcome;
  }

  void SetUp() override { path_ = dir_.Write("run.nod", GetParam().Content); }

  testing::TTempDir dir_;
  std::string path_;
};

TEST_P(NodeFileThreads, EndsAsOneThreadReadingFrontToBack) {
  const TOutcome reference = Pass(1, 0);
  // The reference must first end as the case says. If it does not, agreement with the other passes
  // would prove nothing, so the test stops here.
  ASSERT_EQ(reference.Failure, GetParam().Failure);
  const uint64_t size = GetParam().Content.size();
  // Pieces of one byte put a cut at each place in the file, even between a carriage return and its
  // line feed, while 4096 bytes hold many lines at once. Two thread counts and nine sizes make 18
  // shared passes against one reference.
  for (unsigned threads : {2u, 3u})
    for (std::size_t chunkBytes : {1, 2, 3, 5, 8, 13, 64, 100, 4096}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, pieces of " + std::to_string(chunkBytes) +
                   " bytes");
      const TOutcome shared = Pass(threads, chunkBytes);
      EXPECT_EQ(Difference(shared, reference), "");
      // Progress in file order, never past what there is to read; a file read to its end
      // ends on its size.
      for (std::size_t i = 0; i < shared.Reports.size(); ++i) {
        EXPECT_LE(shared.Reports[i], size);
        if (i != 0) {
          EXPECT_GE(shared.Reports[i], shared.Reports[i - 1]);
        }
      }
      const std::string& content = GetParam().Content;
      // A pass that fails, or that meets the end line or a Ctrl-Z, may stop short of the file's
      // end, so its last report is not held to the size. An empty file still has to report, with
      // 0.
      if (shared.Failure.empty() && content.find("RUN TERMINATED") == std::string::npos &&
          content.find('\x1a') == std::string::npos) {
        ASSERT_FALSE(shared.Reports.empty());
        EXPECT_EQ(shared.Reports.back(), size);
      }
    }
}

// A file above the size from which the pass is shared out, read with its default pieces: the
// blocks of 500 nodes are cut anywhere, and a column heading and empty lines stand in between.
std::string LargeFile(bool badFieldNearTheEnd) {
  std::string content = Head2D;
  // The size is looked at only before a new block, so the last block is complete too. From step 40
  // on a line has 70 bytes and a block about 35 KB, which gives around 300 blocks in 10 MB.
  for (int step = 1; content.size() < (std::size_t{10} << 20); ++step) {
    // The heading comes before the header of step 40 and moves the pressure from offset 31 to 39.
    // The 9 + 30 characters written below, a node number and blanks for X and Y, fill the space
    // before it.
    if (step == 40)
      content += "##   Node              X              Y       Pressure  Concentration\n";
    content += Step(std::to_string(step));
    for (int node = 0; node < 500; ++node) {
      // The text has six decimals. In step 1, node 5 has (7 + 5) % 13 = 12, and 1.0000012 becomes
      // 1.000001, while node 6 has 13 % 13 = 0 and gives 1.000000. The same differences therefore
      // return in many blocks, and the earliest must be kept whichever thread finds it.
      const std::string p = std::to_string(1.0 + (step * 7 + node) % 13 * 1e-7);
      const std::string c = std::to_string(0.5 + (step + node * 3) % 11 * 1e-8);
      if (step >= 40)
        content += Right(std::to_string(node + 1), 9) + std::string(30, ' ') + Right(p, 15) +
                   Right(c, 15) + "\n";
      else
        content += Line2D(p, c);
      if (node == 250 && step % 17 == 0) content += "\n";
    }
  }
  // The concentration field of the last line.
  if (badFieldNearTheEnd) content.replace(content.size() - 16, 15, Right("1.0x", 15));
  return content;
}

TEST(NodeFileThreadsLargeFile, EveryCoreEndsAsOneThread) {
  testing::TTempDir dir;
  for (bool bad : {false, true}) {
    SCOPED_TRACE(bad ? "a bad field near the end" : "a good file");
    const std::string path = dir.Write("large.nod", LargeFile(bad));
    const auto pass = [&path](unsigned threads) {
      TOutcome outcome{{}, testing::TPassRun(500, {{0, 1.0, 0.0}, {17, 1.0, 0.0}, {499, 1.0, 0.0}},
                                             {{3, 0.5}, {250, 0.5}}),
                       {}};
      outcome.Run.ReadOnlyNeededFields();
      // Piece size and the size from which threads are used keep their defaults here, unlike in
      // the small files, so the length of the file itself has to bring the threads in.
      TNodeFileOptions options;
      options.Threads = threads;
      options.Progress = [&outcome](uint64_t read, uint64_t) { outcome.Reports.push_back(read); };
      try {
        outcome.Run.Read(path, options);
      } catch (const ECheckFailure& e) {
        outcome.Failure = e.what();
      }
      return outcome;
    };
    const TOutcome reference = pass(1);
    // The bad field is the concentration of the last node, index 499, which the concentration list
    // does not name. It is only checked, yet it must fail the pass.
    EXPECT_EQ(reference.Failure, bad ? Bad("1.0x") : "");
    EXPECT_TRUE(reference.Run.Pressure().Compared);
    for (unsigned threads : {0u, 2u, 5u}) {
      const TOutcome shared = pass(threads);
      EXPECT_EQ(Difference(shared, reference), "") << threads << " threads";
      // This holds for the bad file too, as its bad field comes only in the last line. A pass that
      // reported just once, at its end, would not get through.
      EXPECT_GT(shared.Reports.size(), 10u) << "progress while reading";
      if (!bad) {
        EXPECT_EQ(shared.Reports.back(), std::filesystem::file_size(path));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TrickyFiles, NodeFileThreads, ::testing::ValuesIn(BothLayouts()),
                         [](const ::testing::TestParamInfo<TThreadsCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in the name of
                           // a case, so the sentence cannot be used as it stands.
                           return testing::SentenceName(info.param.Name);
                         });

}  // namespace
}  // namespace zelvane
