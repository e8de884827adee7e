// The searches of the node file pass agree with a byte-by-byte search wherever the bytes
// stand, also where what they look for crosses the edge of the bytes taken at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "node_file/lines/byte_search.h"

namespace zelvane {
namespace {

const char* TripleDashOneByOne(const char* p, const char* end) {
  for (; end - p >= 3; ++p)
    if (p[0] == '-' && p[1] == '-' && p[2] == '-') return p;
  return end;
}

TEST(FindTripleDash, FindsTheFirstTripleWhereverItStands) {
  std::mt19937 random(42);
  // Mostly dashes in pairs, now and then three or more in a row.
  std::uniform_int_distribution<int> pick(0, 9);
  for (int trial = 0; trial < 20000; ++trial) {
    std::string text(static_cast<std::size_t>(trial % 140), 'x');
    for (char& c : text) c = pick(random) < 4 ? '-' : (pick(random) == 0 ? '\n' : '1');
    for (std::size_t from = 0; from <= std::min<std::size_t>(text.size(), 3); ++from) {
      const char* begin = text.data() + from;
      const char* end = text.data() + text.size();
      ASSERT_EQ(FindTripleDash(begin, end) - text.data(), TripleDashOneByOne(begin, end) - text.data())
          << "'" << text << "' from byte " << from;
    }
  }
}

TEST(FindTripleDash, SeesATripleAcrossTheEdgeOfTheBytesTakenAtATime) {
  for (std::size_t at = 0; at + 3 <= 100; ++at) {
    std::string text(100, '1');
    // Two dashes on either side that make no triple, then the triple.
    if (at >= 4) text[at - 4] = text[at - 3] = '-';
    text.replace(at, 3, "---");
    EXPECT_EQ(FindTripleDash(text.data(), text.data() + text.size()) - text.data(),
              static_cast<std::ptrdiff_t>(at));
    // Cut before the triple's last dash: there is none.
    EXPECT_EQ(FindTripleDash(text.data(), text.data() + at + 2), text.data() + at + 2);
  }
}

TEST(FindLineFeed, FindsTheFirstLineFeedWhereverItStands) {
  for (std::size_t at = 0; at < 40; ++at) {
    std::string text(40, 'a');
    text[at] = '\n';
    if (at + 7 < text.size()) text[at + 7] = '\n';
    EXPECT_EQ(FindLineFeed(text.data(), text.data() + text.size()) - text.data(),
              static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(FindLineFeed(text.data(), text.data() + at), text.data() + at);
  }
}

// The candidate never stands behind a "|", a carriage return or the second dash of a triple,
// and is one of them or a dash pair: no line before it needs a close look, and the line that
// holds it gets one.
TEST(FindHeaderOrCarriageReturnByte, StandsAtOrBeforeEveryByteThatMatters) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(0, 99);
  for (int trial = 0; trial < 20000; ++trial) {
    std::string text(static_cast<std::size_t>(trial % 140), '1');
    for (char& c : text) {
      const int roll = pick(random);
      c = roll < 30 ? '-' : roll < 31 ? '|' : roll < 32 ? '\r' : roll < 40 ? '\n' : '1';
    }
    const std::size_t from = static_cast<std::size_t>(trial % 3) % (text.size() + 1);
    const char* begin = text.data() + from;
    const char* end = text.data() + text.size();
    const char* found = FindHeaderOrCarriageReturnByte(begin, end);
    ASSERT_TRUE(found >= begin && found <= end);
    for (const char* q = begin; q < end; ++q) {
      const bool matters = *q == '|' || *q == '\r';
      const bool triple = end - q >= 3 && q[0] == '-' && q[1] == '-' && q[2] == '-';
      ASSERT_TRUE(!matters || found <= q) << "'" << text << "' from " << from << ": past byte "
                                          << (q - text.data());
      ASSERT_TRUE(!triple || found <= q + 1) << "'" << text << "' from " << from
                                             << ": past the triple at " << (q - text.data());
    }
    if (found != end) {
      const bool candidate = *found == '|' || *found == '\r' ||
                             (*found == '-' && end - found >= 2 && found[1] == '-');
      EXPECT_TRUE(candidate) << "'" << text << "' from " << from << ": byte "
                             << (found - text.data());
    }
  }
}

}  // namespace
}  // namespace zelvane
