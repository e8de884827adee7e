// Absolute and head differences and the note on a specified value of 0, through whole checks
// of small runs written here.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "check_run.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane {
namespace {

using testing::FakeReader;
using testing::Head2D;
using testing::Line2D;
using testing::ResetFakeReader;
using testing::Step;
using testing::TFakeReaderSetup;

// One small run with what its check must report. The calculated values are kept as text, since
// they go into the node file exactly as written here.
struct TDifferencesCase {
  std::string Name;
  // Calculated pressures and concentrations of nodes 1 to 3 at steps 1 and 2.
  std::vector<std::pair<std::string, std::string>> Step1;
  // Each pair is pressure, then concentration, and a pair's place in the vector is its node: the
  // first is node 1.
  std::vector<std::pair<std::string, std::string>> Step2;
  // Specified nodes go by index from 0, while the expected fields and the notes use node numbers
  // from 1: index 2 here is node 3 there.
  std::vector<TSpecPresNode> PresNodes;
  std::vector<TSpecConcNode> ConcNodes;
  // RHOW0 and the length of the gravity vector.
  std::optional<double> RHOW0;
  // The head is |D| / (RHOW0 * Gravity), so 1 Pa at 1000 and 10 gives 1/10000. With a gravity of 0
  // or no density there is no head.
  std::optional<double> Gravity;
  // Expected: the largest absolute differences (node number, step, |D|), the pressure's head
  // where the run has one, and the notes on specified values of 0.
  int32_t MaxAbsPresNode;
  // On equal differences the first one found stays, in the order of steps and then of nodes.
  int32_t MaxAbsPresStep;
  double MaxAbsPres;
  // Empty where the run can have no head; the test then demands that the result has none either.
  std::optional<double> MaxAbsPresHead;
  // Read only if the case specifies concentrations. Cases with an empty ConcNodes carry fillers
  // here.
  int32_t MaxAbsConcNode;
  double MaxAbsConc;
  // Full texts in the order the check gives them, the pressure's note before the concentration's.
  std::vector<std::string> ZeroNotes;
};

// GoogleTest finds this overload by the type's namespace and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const TDifferencesCase& Case, std::ostream* Out) { *Out << Case.Name; }

// A relative difference is |D| over the mean of both values, so 0 against 0.5 gives 0.5 / 0.25 =
// 2, as any other value would. The note on a 0 quotes the difference at the first step that
// reaches this 2: in the last case 0.001 from step 1, although the largest absolute difference is
// 0.002 at step 2. In the second case nodes 2 and 3 are both 1 off 10 at both steps, and node 2 at
// step 1 is kept.
const TDifferencesCase DifferencesCases[] = {
    {"a specified pressure of 0 differs by 2 but little in absolute terms",
     {{"5.0E-01", "1.0E+00"}, {"1.00025E+03", "2.0E+00"}, {"2.000E+03", "3.0E+00"}},
     {{"2.5E-01", "1.0E+00"}, {"1.0E+03", "2.0E+00"}, {"2.001E+03", "3.0E+00"}},
     {{0, 0.0, 0.0}, {1, 1000.0, 0.0}, {2, 2000.0, 0.0}},
     {{2, 3.0}},
     1000.0,
     10.0,
     3,
     2,
     1.0,
     1.0 / 10000.0,
     3,
     0.0,
     {"node 1 specifies 0, where the relative difference is 2 whatever the calculated value; "
      "its absolute difference 0.5 Pa (5E-5 m of water) is small beside the other specified "
      "pressures (1000 to 2000)"}},
    {"equal absolute differences keep the earliest",
     {{"1.5E+00", "1.0E+00"}, {"9.0E+00", "2.5E+00"}, {"1.1E+01", "3.0E+00"}},
     {{"1.5E+00", "1.0E+00"}, {"9.0E+00", "2.0E+00"}, {"1.1E+01", "3.5E+00"}},
     {{0, 1.0, 0.0}, {1, 10.0, 0.0}, {2, 10.0, 0.0}},
     {{1, 2.0}, {2, 3.0}},
     1000.0,
     9.8,
     2,
     1,
     1.0,
     1.0 / 9800.0,
     2,
     0.5,
     {}},
    {"a run without gravity has no head",
     {{"3.0E+00", "1.0E-06"}, {"1.0E+00", "2.0E+00"}, {"2.0E+00", "3.0E+00"}},
     {{"3.0E+00", "1.0E-06"}, {"1.0E+00", "2.0E+00"}, {"2.0E+00", "3.0E+00"}},
     {{0, 0.0, 0.0}, {1, 1.0, 0.0}},
     {{0, 0.0}, {1, 2.0}},
     1000.0,
     0.0,
     1,
     1,
     3.0,
     std::nullopt,
     1,
     1e-6,
     {"node 1 specifies 0, where the relative difference is 2 whatever the calculated value; "
      "its absolute difference 3 Pa is not small beside the other specified pressures (1)",
      "node 1 specifies 0, where the relative difference is 2 whatever the calculated value; "
      "its absolute difference 1E-6 is small beside the other specified "
      "concentrations/temperatures (2)"}},
    {"an input file without its density has no head",
     {{"1.0E+00", "1.0E+00"}, {"1.0E+00", "2.0E+00"}, {"2.0E+00", "3.0E+00"}},
     {{"1.0E+00", "1.0E+00"}, {"1.0E+00", "2.0E+00"}, {"2.0E+00", "3.0E+00"}},
     {{2, 2.5, 0.0}},
     {},
     std::nullopt,
     9.8,
     3,
     1,
     0.5,
     std::nullopt,
     1,
     0.0,
     {}},
    {"a list of only values of 0 says so",
     {{"1.0E-03", "1.0E+00"}, {"1.0E+00", "2.0E+00"}, {"2.0E+00", "3.0E+00"}},
     {{"2.0E-03", "1.0E+00"}, {"1.0E+00", "2.0E+00"}, {"2.0E+00", "3.0E+00"}},
     {{0, 0.0, 0.0}},
     {},
     1000.0,
     9.8,
     1,
     2,
     0.002,
     0.002 / 9800.0,
     1,
     0.0,
     {"node 1 specifies 0, where the relative difference is 2 whatever the calculated value; "
      "its absolute difference 0.001 Pa (1E-7 m of water); no other specified pressure was "
      "compared"}},
};

// Each case runs in a temporary folder. TearDown puts the working directory back before dir_ is
// destroyed, so the process is no longer in that folder by then and the next test starts where
// this one did.
class Differences : public ::testing::TestWithParam<TDifferencesCase> {
 protected:
  void SetUp() override { savedDirectory_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }
  testing::TTempDir dir_;
  std::filesystem::path savedDirectory_;
};

// Builds one time step of the node file: its header, then one line per node. The lines carry no
// node number, so Values must list all nodes in order.
std::string Block(const std::string& Number,
                  const std::vector<std::pair<std::string, std::string>>& Values) {
  std::string block = Step(Number);
  for (const auto& [pressure, concentration] : Values) block += Line2D(pressure, concentration);
  return block;
}

// Feeds one case through a whole check: the specified lists and parameters come from the fake
// reader, the calculated values from a real node file on disk.
TEST_P(Differences, AreThoseOfTheComparison) {
  const TDifferencesCase& c = GetParam();
  TFakeReaderSetup setup;
  // Must equal the number of value lines in each block below.
  setup.NodeCount = 3;
  setup.PresNodes = c.PresNodes;
  setup.ConcNodes = c.ConcNodes;
  setup.RunControl.Parameters.RHOW0 = c.RHOW0;
  setup.RunControl.Parameters.Gravity = c.Gravity;
  const std::string node =
      dir_.Write("model.nod", Head2D + Block("1", c.Step1) + Block("2", c.Step2));
  // Hands the finished setup to the reader that FakeReader() returns, so it has to come after the
  // last change to setup and before the run.
  ResetFakeReader(setup);
  TCheckOptions options;
  options.Reader = &FakeReader();
  // No model.inp is written: the path only names the input, whose contents the fake reader
  // supplies.
  const TCheckResults results = RunBoundaryCheck((dir_.Path() / "model.inp").string(), node, options);

  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].MaxAbs.NodeIndex + 1, c.MaxAbsPresNode);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].MaxAbs.TimeStep, c.MaxAbsPresStep);
  EXPECT_DOUBLE_EQ(results.Lists[TBoundaryList::Pressure].MaxAbs.AbsoluteDifference, c.MaxAbsPres);
  // Stops the test if only one side has a head, so that the dereferences below are valid.
  ASSERT_EQ(results.Lists[TBoundaryList::Pressure].MaxAbs.HeadDifference.has_value(),
            c.MaxAbsPresHead.has_value());
  if (c.MaxAbsPresHead) {
    EXPECT_DOUBLE_EQ(*results.Lists[TBoundaryList::Pressure].MaxAbs.HeadDifference,
                     *c.MaxAbsPresHead);
  }
  // Every pressure extreme has a head where the run has one; no concentration has.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.HeadDifference.has_value(),
            c.MaxAbsPresHead.has_value());
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Min.HeadDifference.has_value(),
            c.MaxAbsPresHead.has_value());
  if (!c.ConcNodes.empty()) {
    EXPECT_EQ(results.Lists[TBoundaryList::Concentration].MaxAbs.NodeIndex + 1, c.MaxAbsConcNode);
    EXPECT_DOUBLE_EQ(results.Lists[TBoundaryList::Concentration].MaxAbs.AbsoluteDifference,
                     c.MaxAbsConc);
    EXPECT_FALSE(results.Lists[TBoundaryList::Concentration].MaxAbs.HeadDifference.has_value());
    EXPECT_FALSE(results.Lists[TBoundaryList::Concentration].Max.HeadDifference.has_value());
  }
  // Other kinds of notes are passed over, so a case lists only those about a specified 0.
  std::vector<std::string> zeroNotes;
  for (const TCheckNote& note : results.Notes)
    if (note.Kind == TNoteKind::ZeroSpecifiedValue) zeroNotes.push_back(note.Text);
  EXPECT_EQ(zeroNotes, c.ZeroNotes);
}

// Test names allow no spaces or punctuation, so the sentence is converted. Two cases must not end
// up with the same name.
INSTANTIATE_TEST_SUITE_P(SmallRuns, Differences, ::testing::ValuesIn(DifferencesCases),
                         [](const ::testing::TestParamInfo<TDifferencesCase>& info) {
                           return testing::SentenceName(info.param.Name);
                         });

// Each step's extremes and each entry's worst carry their absolute and head differences too.
TEST(DifferencesOfStepsAndEntries, CarryTheirAbsoluteAndHeadDifferences) {
  // There is no fixture here, so the test saves and restores the working directory itself.
  const std::filesystem::path saved = std::filesystem::current_path();
  testing::TTempDir dir;
  TFakeReaderSetup setup;
  setup.NodeCount = 2;
  setup.PresNodes = {{0, 100.0, 0.0}, {1, 0.0, 0.0}};
  setup.ConcNodes = {{0, 1.0}};
  setup.RunControl.Parameters.RHOW0 = 1000.0;
  setup.RunControl.Parameters.Gravity = 10.0;
  // Against the specified 100 and 0, the pressures are off by 2 and 1 at step 1 and by 0 and 4 at
  // step 2. Node 1's concentration, specified as 1, is off by 0.5 and then 0.25.
  const std::string node =
      dir.Write("model.nod", Head2D + Step("1") + Line2D("1.02E+02", "1.5E+00") +
                                 Line2D("1.0E+00", "0.0E+00") + Step("2") +
                                 Line2D("1.0E+02", "1.25E+00") + Line2D("4.0E+00", "0.0E+00"));
  ResetFakeReader(setup);
  TCheckOptions options;
  options.Reader = &FakeReader();
  // Both options are needed for the results read below: Steps and each list's Entries.
  options.PerStep = true;
  options.PerEntry = true;
  const TCheckResults results = RunBoundaryCheck((dir.Path() / "model.inp").string(), node, options);
  // Restored before the first ASSERT, which would leave the test at once on failure and skip
  // anything after it.
  std::filesystem::current_path(saved);

  ASSERT_EQ(results.Steps.size(), 2u);
  // Step 1: node 2's 0 against 1 is the max, node 1's 2 off 100 the min.
  EXPECT_EQ(results.Steps[0].Max[TBoundaryList::Pressure]->AbsoluteDifference, 1.0);
  // Comparing the optional with a plain number also fails if it is empty, so no separate check for
  // a value is needed.
  EXPECT_EQ(results.Steps[0].Max[TBoundaryList::Pressure]->HeadDifference, 1.0 / 10000.0);
  EXPECT_EQ(results.Steps[0].Min[TBoundaryList::Pressure]->AbsoluteDifference, 2.0);
  EXPECT_EQ(results.Steps[0].Min[TBoundaryList::Pressure]->HeadDifference, 2.0 / 10000.0);
  EXPECT_EQ(results.Steps[1].Max[TBoundaryList::Concentration]->AbsoluteDifference, 0.25);
  EXPECT_FALSE(results.Steps[1].Max[TBoundaryList::Concentration]->HeadDifference.has_value());
  ASSERT_EQ(results.Lists[TBoundaryList::Pressure].Entries.size(), 2u);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Entries[0].Worst.AbsoluteDifference, 2.0);
  // Node 2's worst stays at step 1 with 1, although step 2 is off by 4: the worst goes by relative
  // difference, which is 2 at both steps, and the earlier one is kept.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Entries[1].Worst.AbsoluteDifference, 1.0);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Entries[1].Worst.HeadDifference, 1.0 / 10000.0);
  // Step 1's 1.5 against 1 outweighs step 2's 1.25.
  EXPECT_EQ(results.Lists[TBoundaryList::Concentration].Entries[0].Worst.AbsoluteDifference, 0.5);
  EXPECT_FALSE(
      results.Lists[TBoundaryList::Concentration].Entries[0].Worst.HeadDifference.has_value());
  // The largest absolute difference is node 2's 4 at step 2, where node 1 matches exactly.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].MaxAbs.NodeIndex, 1);
  // Unlike the entry's worst above, MaxAbs goes by |D| alone and so moves on to step 2.
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].MaxAbs.TimeStep, 2);
  EXPECT_EQ(results.Lists[TBoundaryList::Pressure].MaxAbs.HeadDifference, 4.0 / 10000.0);
}

}  // namespace
}  // namespace zelvane
