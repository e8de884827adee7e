// When and where: each compared block's own extremes and each boundary entry's largest
// difference, from small node files, and the ranking of the worst entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check_run.h"
#include "comparison/worst_entries.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

using testing::Head2D;
using testing::Line2D;

// A block of four nodes: its header (with the model time when Time is given) and the
// calculated pressure and concentration of each node.
struct TDetailBlock {
  int32_t Step;
  std::optional<std::string> Time;
  // NodeFile reads indexes 0 to 3 of this vector and the next without a check, so a row with fewer
  // than four texts would read past the end.
  std::vector<std::string> Pressures;       // four
  std::vector<std::string> Concentrations;  // four
};

// Joins the file head and, for each block, a step header and four node lines. Values stay texts so
// that a row controls exactly how a number is written, as with the D exponent of 1.5D+02.
std::string NodeFile(const std::vector<TDetailBlock>& Blocks) {
  std::string text = Head2D;
  for (const TDetailBlock& block : Blocks) {
    std::string header = testing::Step(std::to_string(block.Step));
    if (block.Time) {
      // Removes the line end of the header so that the duration and time continue on the same
      // line; the appended text brings its own line end.
      header.pop_back();
      header += "                      Duration:  1.0000E+01 sec      Time:  " + *block.Time +
                " sec\n";
    }
    text += header;
    // The four here must match the NodeCount that Run gives the fake reader.
    for (std::size_t node = 0; node < 4; ++node)
      text += Line2D(block.Pressures[node], block.Concentrations[node]);
  }
  return text;
}

struct TStepExpected {
  int32_t TimeStep;
  // Empty when the header has no time, which must stay distinct from a time of 0.
  std::optional<double> Time;
  // Node numbers of the four extremes; 0: the list compared nothing in the block.
  int32_t MaxPresNode, MinPresNode, MaxConcNode, MinConcNode;
};

// For an entry with Compared false, ExpectEntries checks Node but ignores TimeStep and
// RelativeDifference, so their zeros in the table are fillers.
struct TEntryExpected {
  bool Compared;
  int32_t Node;  // node number
  int32_t TimeStep;
  double RelativeDifference;
};

struct TDetailCase {
  std::string Name;
  std::vector<TSpecPresNode> PresNodes;
  std::vector<TSpecConcNode> ConcNodes;
  std::vector<TDetailBlock> Blocks;
  std::vector<TStepExpected> Steps;
  std::vector<TEntryExpected> PresEntries;
  std::vector<TEntryExpected> ConcEntries;
};

// Specified: pressure 100 at node 1 and 200 at node 2, concentration 0.5 at node 3 and 1 at
// node 4. 101 against 100 and 202 against 200 differ by the same relative amount, 1/100.5.
const double OnePart = 1.0 / 100.5;

const TDetailCase DetailCases[] = {
    {"TiesGoToTheEarlierEntryAndTheEarlierStep",
     {{0, 100., 0.}, {1, 200., 0.}},
     {{2, 0.5}, {3, 1.}},
     {{1, "1.0000E+01", {"101.", "202.", "1.", "1."}, {"1.", "1.", "0.5", "1."}},
      {2, "2.0000E+01", {"101.", "202.", "1.", "1."}, {"1.", "1.", "0.5", "1."}}},
     {{1, 10., 1, 1, 3, 3}, {2, 20., 1, 1, 3, 3}},
     {{true, 1, 1, OnePart}, {true, 2, 1, OnePart}},
     {{true, 3, 1, 0.}, {true, 4, 1, 0.}}},
    {"EachBlockHasItsOwnExtremesAndEachEntryItsLargestAtItsStep",
     {{0, 100., 0.}, {1, 200., 0.}},
     {{2, 0.5}, {3, 1.}},
     {{1, "1.0000E+01", {"100.", "202.", "1.", "1."}, {"1.", "1.", "0.5", "1.5"}},
      {3, "3.0000E+01", {"110.", "200.", "1.", "1."}, {"1.", "1.", "0.25", "1."}}},
     {{1, 10., 2, 1, 4, 3}, {3, 30., 1, 2, 3, 4}},
     {{true, 1, 3, 10. / 105.}, {true, 2, 1, OnePart}},
     {{true, 3, 3, 0.25 / 0.375}, {true, 4, 1, 0.5 / 1.25}}},
    {"AHeaderWithoutATimeGivesNone",
     {{0, 100., 0.}},
     {},
     {{1, std::nullopt, {"100.", "1.", "1.", "1."}, {"1.", "1.", "1.", "1."}},
      {2, "1.5D+02", {"100.", "1.", "1.", "1."}, {"1.", "1.", "1.", "1."}}},
     {{1, std::nullopt, 1, 1, 0, 0}, {2, 150., 1, 1, 0, 0}},
     {{true, 1, 1, 0.}},
     {}},
    {"ABlockThatComparesNothingStillHasItsRowAndEntriesNeverComparedSaySo",
     {{-1, 100., 0.}, {-3, 7., 0.}},
     {{-1, 0.5}},
     {{1, "1.0000E+01", {"1.", "1.", "1.", "1."}, {"1.", "1.", "1.", "1."}}},
     {{1, 10., 0, 0, 0, 0}},
     {{false, 1, 0, 0.}, {false, 3, 0, 0.}},
     {{false, 1, 0, 0.}}},
};

// Makes GoogleTest print the name of a failing case instead of its raw contents.
void PrintTo(const TDetailCase& c, std::ostream* out) { *out << c.Name; }

class RunDetails : public ::testing::TestWithParam<TDetailCase> {
 protected:
  // A run leaves the working directory in the run's folder, which goes at the end.
  void SetUp() override { saved_ = std::filesystem::current_path(); }
  // GoogleTest calls TearDown before it destroys the fixture, so the working directory is moved
  // back while dir_ still exists.
  void TearDown() override { std::filesystem::current_path(saved_); }

  // Writes the case's files and runs the whole check on them. The boundary lists come from the
  // fake reader's setup, which is why model.inp can be empty.
  TCheckResults Run(const TDetailCase& c, bool PerStep, bool PerEntry) {
    testing::TFakeReaderSetup setup;
    setup.NodeCount = 4;
    setup.PresNodes = c.PresNodes;
    setup.ConcNodes = c.ConcNodes;
    // The setup is held by the fake reader itself, not by the options, so it must be set again
    // before each run or the lists of an earlier case would be used.
    testing::ResetFakeReader(setup);
    const std::string nod = dir_.Write("model.nod", NodeFile(c.Blocks));
    TCheckOptions options;
    options.Reader = &testing::FakeReader();
    options.PerStep = PerStep;
    options.PerEntry = PerEntry;
    return RunBoundaryCheck(dir_.Write("model.inp", ""), nod, options);
  }

  testing::TTempDir dir_;
  std::filesystem::path saved_;
};

// Turns an index counted from 0 into a node number counted from 1. That leaves 0 free to mean that
// nothing was compared.
int32_t NodeOf(const std::optional<TBoundaryExtreme>& Extreme) {
  return Extreme ? Extreme->NodeIndex + 1 : 0;
}

void ExpectEntries(const std::vector<TEntryWorst>& Entries,
                   const std::vector<TEntryExpected>& Expected, const char* List) {
  // ASSERT_EQ leaves this helper at once on a mismatch, which keeps the indexing below within
  // Expected. It does not stop the calling test, so the other list is still checked.
  ASSERT_EQ(Entries.size(), Expected.size()) << List;
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    EXPECT_EQ(Entries[i].Compared, Expected[i].Compared) << List << " entry " << i;
    EXPECT_EQ(Entries[i].Node, Expected[i].Node) << List << " entry " << i;
    // An entry that was never compared has no worst difference to look at.
    if (!Expected[i].Compared) continue;
    EXPECT_EQ(Entries[i].Worst.NodeIndex + 1, Expected[i].Node) << List << " entry " << i;
    EXPECT_EQ(Entries[i].Worst.TimeStep, Expected[i].TimeStep) << List << " entry " << i;
    // Allows a few units in the last place, since the expected quotient may round differently:
    // 2/201 is written here as 1/100.5.
    EXPECT_DOUBLE_EQ(Entries[i].Worst.RelativeDifference, Expected[i].RelativeDifference)
        << List << " entry " << i;
  }
}

TEST_P(RunDetails, EachBlockAndEachEntryKeepTheirOwnFigures) {
  const TDetailCase& c = GetParam();
  const TCheckResults results = Run(c, true, true);
  // Must stop the test on a mismatch, because the loop takes its bounds from c.Steps and indexes
  // results.Steps with them.
  ASSERT_EQ(results.Steps.size(), c.Steps.size());
  for (std::size_t i = 0; i < c.Steps.size(); ++i) {
    const TStepExtremes& step = results.Steps[i];
    const TStepExpected& expected = c.Steps[i];
    EXPECT_EQ(step.TimeStep, expected.TimeStep) << "block " << i;
    EXPECT_EQ(step.Time, expected.Time) << "block " << i;
    EXPECT_EQ(NodeOf(step.Max[TBoundaryList::Pressure]), expected.MaxPresNode) << "block " << i;
    EXPECT_EQ(NodeOf(step.Min[TBoundaryList::Pressure]), expected.MinPresNode) << "block " << i;
    EXPECT_EQ(NodeOf(step.Max[TBoundaryList::Concentration]), expected.MaxConcNode) << "block " << i;
    EXPECT_EQ(NodeOf(step.Min[TBoundaryList::Concentration]), expected.MinConcNode) << "block " << i;
    // An extreme of a block must carry the step of that block. In the second case a maximum kept
    // over from step 1 would show up here at step 3.
    for (const auto& extreme : {step.Max[TBoundaryList::Pressure], step.Min[TBoundaryList::Pressure], step.Max[TBoundaryList::Concentration], step.Min[TBoundaryList::Concentration]}) {
      if (extreme) {
        EXPECT_EQ(extreme->TimeStep, expected.TimeStep) << "block " << i;
      }
    }
  }
  ExpectEntries(results.Lists[TBoundaryList::Pressure].Entries, c.PresEntries, "pressure");
  ExpectEntries(results.Lists[TBoundaryList::Concentration].Entries, c.ConcEntries,
                "concentration");

  // The run's own extremes are those of the blocks taken together.
  const TCheckResults plain = Run(c, false, false);
  // Exact equality is meant: asking for details must not change the run's own figures. Where
  // nothing was compared, both runs must still agree on what they leave there.
  EXPECT_EQ(plain.Lists[TBoundaryList::Pressure].Max.RelativeDifference,
            results.Lists[TBoundaryList::Pressure].Max.RelativeDifference);
  EXPECT_EQ(plain.Lists[TBoundaryList::Concentration].Min.NodeIndex,
            results.Lists[TBoundaryList::Concentration].Min.NodeIndex);
  EXPECT_TRUE(plain.Steps.empty());
  EXPECT_TRUE(plain.Lists[TBoundaryList::Pressure].Entries.empty());
  EXPECT_TRUE(plain.Lists[TBoundaryList::Concentration].Entries.empty());
}

// The name is used as it stands, so a case name may hold only letters, digits and underscores and
// must be unique, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, RunDetails, ::testing::ValuesIn(DetailCases),
                         [](const auto& info) { return info.param.Name; });

// Entries made here differ in the relative difference alone, so the ranking can depend on nothing
// but that and the position in the list.
TEntryWorst Compared(double RelativeDifference) {
  return {1, true, {RelativeDifference, 0, 0., 0., 1}, false, {}};
}

// The result holds positions in the list, not node numbers. The two entries with 2 stand at 2 and
// 5, those with 0.5 at 0 and 3, and the one with 0 at 4; position 1 was never compared. A
// difference of 0 still counts as compared and is listed. A limit above the number of compared
// entries returns just those, and a limit of 3 cuts the list after it has been ordered.
TEST(WorstEntries, LargestFirstTiesInListOrderNeverComparedLeftOut) {
  const std::vector<TEntryWorst> entries{Compared(0.5), TEntryWorst{}, Compared(2.),
                                         Compared(0.5), Compared(0.), Compared(2.)};
  EXPECT_EQ(WorstEntries(entries, 10), (std::vector<std::size_t>{2, 5, 0, 3, 4}));
  EXPECT_EQ(WorstEntries(entries, 3), (std::vector<std::size_t>{2, 5, 0}));
  EXPECT_EQ(WorstEntries(entries, 0), (std::vector<std::size_t>{}));
  EXPECT_EQ(WorstEntries({TEntryWorst{}, TEntryWorst{}}, 2), (std::vector<std::size_t>{}));
}

}  // namespace
}  // namespace zelvane
