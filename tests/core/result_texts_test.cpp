#include <gtest/gtest.h>

#include <limits>

#include "result_texts.h"

namespace zelvane {
namespace {

TEST(ResultTexts, ARowAsTheUserSeesIt) {
  struct {
    TBoundaryExtreme Extreme;
    char Separator;
    const char* Texts[5];
  } cases[] = {
      {{}, '.', {"0", "1", "0", "0", ""}},
      {{2.0 / 3.0, 220, 2, 1}, '.', {"0.666666666666667", "221", "2", "1", "1"}},
      {{0.5, 4, 0.5, -2.25}, ',', {"0,5", "5", "0,5", "-2,25", "1"}},
      {{1e-7, 0, 1e5, 99999.99}, '.', {"1E-7", "1", "100000", "99999.99", "8"}},
      // A node index the library marks as skipped never reaches an extreme, but the text of
      // any index must not overflow.
      {{0, std::numeric_limits<int32_t>::max(), 0, 0}, '.', {"0", "2147483648", "0", "0", ""}},
  };
  for (const auto& c : cases) {
    const TExtremeTexts texts = ExtremeTexts(c.Extreme, c.Separator);
    EXPECT_EQ(texts.RelativeDifference, c.Texts[0]);
    EXPECT_EQ(texts.Node, c.Texts[1]);
    EXPECT_EQ(texts.Specified, c.Texts[2]);
    EXPECT_EQ(texts.Calculated, c.Texts[3]);
    EXPECT_EQ(texts.MatchingDigits, c.Texts[4]);
  }
}

}  // namespace
}  // namespace zelvane
