// One list's values in force at any step, as the node file's blocks ask for them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "comparison/values_in_force.h"

namespace zelvane {
namespace {

// Three entries: nodes 4 and 7 with 10 and 20, and an entry the user's own code sets.
TListInForce<TSpecConcNode> List() {
  // Each change reads step, position in the list counted from 0, active or not, and value, so {4,
  // 1, false, 0.0} switches off the entry of index 6 at step 4. Indices are one below the node
  // numbers; the negative one, -9, marks the entry the user's code sets.
  return TListInForce<TSpecConcNode>(
      {{3, 10.0}, {6, 20.0}, {-9, 0.0}}, {3, 6, -9},
      {{2, 0, true, 11.0}, {2, 0, true, 12.0}, {4, 1, false, 0.0}, {4, 2, true, 99.0},
       {6, 1, true, 21.0}});
}

// Reduces entries to plain pairs of node index and value, so that expected lists can be written as
// literals and a failure prints both sides.
std::vector<std::pair<int32_t, double>> Shown(const std::vector<TSpecConcNode>& entries) {
  std::vector<std::pair<int32_t, double>> shown;
  for (const TSpecConcNode& e : entries) shown.emplace_back(e.NodeIndex, e.Concentration);
  return shown;
}

using TShown = std::vector<std::pair<int32_t, double>>;

// The steps asked for fall between or after the steps with changes (2, 4 and 6), so each call has
// to take up what happened since the one before it.
TEST(ListInForce, AppliesChangesUpToTheStepInOrderAndKeepsThem) {
  TListInForce<TSpecConcNode> list = List();
  EXPECT_EQ(Shown(list.At(1)), (TShown{{3, 10.0}, {6, 20.0}, {-9, 0.0}}));
  // The later of two changes at one step wins.
  EXPECT_EQ(Shown(list.At(3)), (TShown{{3, 12.0}, {6, 20.0}, {-9, 0.0}}));
  // Inactive from step 4; a change for the user's entry changes nothing.
  EXPECT_EQ(Shown(list.At(5)), (TShown{{3, 12.0}, {-1, 20.0}, {-9, 0.0}}));
  // Active again with its new value.
  EXPECT_EQ(Shown(list.At(100)), (TShown{{3, 12.0}, {6, 21.0}, {-9, 0.0}}));
}

// Asking for step 6 first puts 12 and 21 in force. Step 4 must then show 20 behind the index -1
// again, and step 0 must show 10, values that the later changes had replaced.
TEST(ListInForce, AnEarlierStepThanTheLastStartsAgainFromTheBeginning) {
  TListInForce<TSpecConcNode> list = List();
  // The result is dropped: the call is here only to move the list past the steps asked for next.
  list.At(6);
  EXPECT_EQ(Shown(list.At(4)), (TShown{{3, 12.0}, {-1, 20.0}, {-9, 0.0}}));
  EXPECT_EQ(Shown(list.At(0)), (TShown{{3, 10.0}, {6, 20.0}, {-9, 0.0}}));
}

// The answer is about that very step: step 3 says no, although the value set at step 2 is still in
// force then.
TEST(ListInForce, KnowsTheStepsAtWhichAFileChangesAComparedEntry) {
  const TListInForce<TSpecConcNode> list = List();
  EXPECT_FALSE(list.ChangesAt(1));
  EXPECT_TRUE(list.ChangesAt(2));
  EXPECT_FALSE(list.ChangesAt(3));
  EXPECT_TRUE(list.ChangesAt(4)) << "inactivated at step 4";
  EXPECT_TRUE(list.ChangesAt(6));
  // Only the user's entry changes at step 8: nothing compared changes.
  const TListInForce<TSpecConcNode> userOnly({{3, 10.0}, {-9, 0.0}}, {3, -9},
                                             {{8, 1, true, 5.0}});
  EXPECT_FALSE(userOnly.ChangesAt(8));
}

TEST(ListInForce, SmallestMagnitudeIsOverEveryValueItsComparedEntriesHold) {
  // 0 and the user's entry's 1 never count; a change to -4 at step 2 does.
  const TListInForce<TSpecConcNode> list({{3, 10.0}, {5, 0.0}, {-9, 1.0}}, {3, 5, -9},
                                         {{2, 0, true, -4.0}, {3, 2, true, 0.5}});
  // The candidates are 10 and |-4|. The 0.5 of step 3 would be smaller, but it goes to position 2,
  // the user's entry.
  EXPECT_EQ(list.SmallestMagnitude(), 4.0);
  // With no value other than 0 the answer is 0, which a caller has to tell apart from a real
  // magnitude.
  const TListInForce<TSpecConcNode> zeros({{3, 0.0}}, {3}, {});
  EXPECT_EQ(zeros.SmallestMagnitude(), 0.0);

  TValuesInForce values(false, false, TListInForce<TSpecPresNode>({{0, 100.0, 0.0}}, {0}, {}),
                        list);
  const TPerList<double> bounds = values.SmallValueBounds();
  // The bound lies a factor of sqrt(10) above the smallest magnitude: about 316.2 for a pressure
  // of 100 and about 12.65 for a concentration of 4.
  EXPECT_DOUBLE_EQ(bounds[TBoundaryList::Pressure], 100.0 * std::sqrt(10.0));
  EXPECT_DOUBLE_EQ(bounds[TBoundaryList::Concentration], 4.0 * std::sqrt(10.0));
}

TEST(ValuesInForce, MarksTheBlocksWhoseValuesAFileChanged) {
  TValuesInForce values(false, false,
                        TListInForce<TSpecPresNode>({{0, 1.0, 0.0}}, {0}, {{3, 0, true, 2.0, 0.0}}),
                        TListInForce<TSpecConcNode>({{0, 1.0}}, {0}, {{5, 0, true, 2.0}}));
  // Without a table row, the block's own step serves both lists. At step 5 the pressure of 2 from
  // step 3 still holds, yet its flag is down: the flag marks the step of the change, not the time
  // after it.
  for (const int32_t step : {1, 3, 5}) {
    const TBlockInForce block = values.AtBlock(step, nullptr);
    EXPECT_EQ(block.PressureChanged, step == 3) << step;
    EXPECT_EQ(block.ConcentrationChanged, step == 5) << step;
  }
  // The table's latest steps decide: at printed step 6 the concentration was solved at 5.
  const TSolvedSteps row{6, 4, 5, ""};
  // The row holds the printed step, then the steps at which pressure and concentration were last
  // solved. Pressure is looked up at step 4, which has no change, and concentration at step 5,
  // which has one.
  const TBlockInForce block = values.AtBlock(6, &row);
  EXPECT_FALSE(block.PressureChanged);
  EXPECT_TRUE(block.ConcentrationChanged);
}

TEST(ValuesInForce, ComparesOnlyWhatASolutionHolds) {
  struct TCase {
    bool SteadyFlow, SteadyTransport;
    int32_t Step;
    bool Pressure, Concentration;
  };
  // At step 0 a list is compared only if its own part of the run is steady; at step 3 both are
  // compared whatever the flags.
  const TCase cases[] = {
      {false, false, 0, false, false}, {false, false, 3, true, true},
      {true, false, 0, true, false},   {true, false, 3, true, true},
      {true, true, 0, true, true},
  };
  for (const TCase& c : cases) {
    TValuesInForce values(c.SteadyFlow, c.SteadyTransport,
                          TListInForce<TSpecPresNode>({{0, 1.0, 0.0}}, {0}, {}),
                          TListInForce<TSpecConcNode>({{0, 1.0}}, {0}, {}));
    // A null pointer in the block means that the list is not compared there.
    const TBlockInForce block = values.AtBlock(c.Step, nullptr);
    EXPECT_EQ(block.Pressures != nullptr, c.Pressure)
        << "steady flow " << c.SteadyFlow << ", steady transport " << c.SteadyTransport
        << ", step " << c.Step;
    EXPECT_EQ(block.Concentrations != nullptr, c.Concentration)
        << "steady flow " << c.SteadyFlow << ", steady transport " << c.SteadyTransport
        << ", step " << c.Step;
  }
}

TEST(ValuesInForce, TakesTheValuesOfTheStepTheTableSaysWasSolvedLast) {
  TValuesInForce values(false, false,
                        TListInForce<TSpecPresNode>({{0, 1.0, 0.0}}, {0}, {{3, 0, true, 2.0, 0.0}}),
                        TListInForce<TSpecConcNode>({{0, 1.0}}, {0}, {{3, 0, true, 2.0}}));
  // Both lists change from 1 to 2 at step 3. The first row puts the pressure before that change
  // (solved at 2) and the concentration after it (solved at 5), so one block has to mix old and
  // new values.
  const std::vector<TSolvedSteps> rows = {{5, 2, 5, ""}, {6, 0, 6, ""}};
  const TBlockInForce five = values.AtBlock(5, &rows[0]);
  // Fatal checks, because the pointers are dereferenced below.
  ASSERT_NE(five.Pressures, nullptr);
  ASSERT_NE(five.Concentrations, nullptr);
  EXPECT_EQ(five.Pressures->at(0).Pressure, 1.0) << "pressure last solved at step 2";
  EXPECT_EQ(five.Concentrations->at(0).Concentration, 2.0);
  const TBlockInForce six = values.AtBlock(6, &rows[1]);
  EXPECT_EQ(six.Pressures, nullptr) << "pressure last solved at step 0: initial conditions";
  EXPECT_NE(six.Concentrations, nullptr);
}

}  // namespace
}  // namespace zelvane
