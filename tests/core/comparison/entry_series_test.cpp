// An entry's values over the run: every block while they fit, then an even spread of them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "comparison/entry_series.h"
#include "test_names.h"

namespace zelvane {
namespace {

// Feeds blocks one at a time to AddToSeries and checks which of them the series still holds. While
// the blocks fit, each is kept; when one more would pass the limit, every other point goes and the
// spacing Every doubles. A second test checks how SeriesPointsPerEntry splits a budget of points
// among entries.
struct TSeriesCase {
  const char* Name;
  int32_t Blocks;
  std::size_t Limit;
  int32_t Every;
  std::vector<int32_t> Kept;  // the blocks kept, counted from 0
};
void PrintTo(const TSeriesCase& c, std::ostream* out) { *out << c.Name; }

class EntrySeries : public ::testing::TestWithParam<TSeriesCase> {};

TEST_P(EntrySeries, KeepsAnEvenSpreadWithinItsLimit) {
  const TSeriesCase& c = GetParam();
  TEntrySeries series;
  // Block b at step 10 b + 1, with values that tell the blocks apart.
  for (int32_t block = 0; block < c.Blocks; ++block)
    AddToSeries(series, {10 * block + 1, 100.0 + block, 200.0 + block, 0.0, 0.0}, c.Limit);
  EXPECT_EQ(series.Every, c.Every);
  // Seen counts the blocks left out too: 1000 in the long run, though 16 points remain.
  EXPECT_EQ(series.Seen, c.Blocks);
  std::vector<int32_t> kept;
  for (const TEntryPoint& point : series.Points) {
    // Undoes step 10 b + 1, so step 641 gives block 64.
    kept.push_back((point.TimeStep - 1) / 10);
    EXPECT_EQ(point.Specified, 100.0 + kept.back()) << "the values of the block kept";
    EXPECT_EQ(point.Calculated, 200.0 + kept.back());
  }
  EXPECT_EQ(kept, c.Kept);
  EXPECT_LE(series.Points.size(), c.Limit);
}

// With limit 4, block 4 thins 0, 1, 2, 3 to 0, 2 and joins them; block 8 finds 0, 2, 4, 6 full,
// leaving 0, 4, 8 at spacing 4.
INSTANTIATE_TEST_SUITE_P(
    Runs, EntrySeries,
    ::testing::Values(
        TSeriesCase{"every block while they fit", 4, 4, 1, {0, 1, 2, 3}},
        TSeriesCase{"one block beyond the limit halves them", 5, 4, 2, {0, 2, 4}},
        TSeriesCase{"the limit reached again by every other block", 8, 4, 2, {0, 2, 4, 6}},
        TSeriesCase{"halved twice", 9, 4, 4, {0, 4, 8}},
        TSeriesCase{"a long run keeps its first block and an even spread", 1000, 16, 64,
                    {0, 64, 128, 192, 256, 320, 384, 448, 512, 576, 640, 704, 768, 832, 896,
                     960}},
        TSeriesCase{"no block compared keeps none", 0, 4, 1, {}}),
    [](const auto& info) { return testing::SentenceName(info.param.Name); });

TEST(SeriesPointsPerEntry, ShareTheBudgetWithinSixteenAnd512AnEvenNumberEach) {
  EXPECT_EQ(SeriesPointsPerEntry(1000, 262144), 262u);
  EXPECT_EQ(SeriesPointsPerEntry(1001, 262144), 260u) << "261 rounded down to an even number";
  EXPECT_EQ(SeriesPointsPerEntry(3, 262144), 512u);
  // No entries must not divide by zero; the upper bound comes back.
  EXPECT_EQ(SeriesPointsPerEntry(0, 262144), 512u);
  // The share is below one point here, so the lower bound of 16 wins even though the total then
  // exceeds the budget.
  EXPECT_EQ(SeriesPointsPerEntry(1000000, 262144), 16u);
}

}  // namespace
}  // namespace zelvane
