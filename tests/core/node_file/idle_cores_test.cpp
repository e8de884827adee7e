// Which cores the pass takes by default: work seen at every look keeps a core from it, work
// seen once does not, and an idle machine costs one look.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "node_file/platform/idle_cores.h"

namespace zelvane {
namespace {

struct TIdleCase {
  const char* Name;
  unsigned Cores;
  std::vector<unsigned> Seen;  // the other threads each look finds
  unsigned Idle;
  std::size_t LooksTaken;
};

void PrintTo(const TIdleCase& c, std::ostream* out) { *out << c.Name; }

class IdleCores : public ::testing::TestWithParam<TIdleCase> {};

TEST_P(IdleCores, CountsOnlyWorkSeenAtEveryLook) {
  const TIdleCase& c = GetParam();
  std::size_t looks = 0;
  std::size_t pauses = 0;
  const unsigned idle = IdleCoresOf(
      c.Cores, 4, [&] { return c.Seen.at(looks++); }, [&] { ++pauses; });
  EXPECT_EQ(idle, c.Idle);
  EXPECT_EQ(looks, c.LooksTaken);
  EXPECT_EQ(pauses, c.LooksTaken - 1) << "a pause between looks, none after the last";
}

INSTANTIATE_TEST_SUITE_P(
    Machines, IdleCores,
    ::testing::Values(
        TIdleCase{"AnIdleMachineAnswersAtTheFirstLook", 2, {0}, 2, 1},
        TIdleCase{"AThreadSeenOnceOnlyLeavesEveryCoreIdle", 2, {1, 0}, 2, 2},
        TIdleCase{"ABusyCoreSeenAtEveryLookIsNotTaken", 2, {1, 1, 1, 1}, 1, 4},
        TIdleCase{"TheFewestSeenCount", 8, {5, 3, 4, 6}, 5, 4},
        TIdleCase{"MoreWorkThanCoresLeavesOne", 2, {7, 3, 9, 4}, 1, 4},
        TIdleCase{"OneCoreIsAlwaysTaken", 1, {0}, 1, 1}),
    [](const ::testing::TestParamInfo<TIdleCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zelvane
