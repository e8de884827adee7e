// Records of blank-separated values counted many bytes at a time: the same count and first
// value as the value cursor finds, and no count at all for a record the cursor reads
// otherwise.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "text/blank_separated_values.h"
#include "text/value_cursor.h"

namespace zelvane::reader {
namespace {

struct TCursorCount {
  int Values = 0;
  std::string First;
};

TCursorCount CountWithCursor(std::string_view record) {
  TCursorCount counted;
  TValueCursor cursor(record);
  for (TValue value = cursor.Next(); value.Kind != TValueKind::End; value = cursor.Next()) {
    if (counted.Values++ == 0) counted.First = std::string(value.Raw);
  }
  return counted;
}

// The record as it stands in a buffer that goes on after it: a count that read past the
// record's end would count the values behind it.
int CountInBuffer(const std::string& record, std::string& first) {
  const std::string buffer = record + " 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9";
  std::string_view found = first;
  const int count =
      CountBlankSeparatedValues(std::string_view(buffer).substr(0, record.size()), found);
  first = std::string(found);
  return count;
}

struct TRecordCase {
  const char* Name;
  std::string Record;
};

void PrintTo(const TRecordCase& c, std::ostream* out) { *out << c.Name; }

std::string CaseName(const ::testing::TestParamInfo<TRecordCase>& info) {
  return info.param.Name;
}

class BlankSeparatedRecord : public ::testing::TestWithParam<TRecordCase> {};

TEST_P(BlankSeparatedRecord, CountsTheValuesAndTheFirstAsTheCursorReadsThem) {
  const std::string& record = GetParam().Record;
  const TCursorCount expected = CountWithCursor(record);
  std::string first = "untouched";
  EXPECT_EQ(CountInBuffer(record, first), expected.Values) << "'" << record << "'";
  if (expected.Values > 0) {
    EXPECT_EQ(first, expected.First) << "'" << record << "'";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, BlankSeparatedRecord,
    ::testing::Values(
        TRecordCase{"ANodeRecord", "     1   0  0.000000e+00  0.000000e+00  1.  0.35"},
        TRecordCase{"AnElementRecordWithCarriageReturnKeptInItsLastValue",
                    "1 0 1.020408e-09 1.020408e-09 0. 3.5 3.5 0.1 0.1\r"},
        TRecordCase{"NoBlanksAtAll", "123456789012345678901234567890123"},
        TRecordCase{"AFirstValueThatCrossesTheFirstBlock", "               12345 6"},
        TRecordCase{"AValueEndingOnTheBlocksLastByte", "123456789012345 7 8"},
        TRecordCase{"AValueStartingOnTheSecondBlocksFirstByte", "               a"},
        TRecordCase{"ValuesAcrossThreeBlocks", " 1 22 333 4444 55555 666666 7777777 88888888 9"},
        TRecordCase{"BlanksOnly", "                                   "},
        TRecordCase{"AnEmptyRecord", ""},
        TRecordCase{"OneByte", "7"},
        TRecordCase{"SixteenBytesExactly", "1 3 5 7 9 b d f "},
        TRecordCase{"OtherBytesBelongToTheirValues", std::string("1 a\0b \x7f\xff c", 11)}),
    CaseName);

TEST(BlankSeparatedValues, LeavesEveryRecordWithAByteThatTheCursorReadsOtherwise) {
  for (const char special : {'\t', ',', '/', '\'', '"', '*'}) {
    for (const std::size_t at : {0, 3, 15, 16, 17, 40}) {
      std::string record(41, '1');
      for (std::size_t i = 2; i < record.size(); i += 5) record[i] = ' ';
      record[at] = special;
      std::string first = "untouched";
      EXPECT_EQ(CountInBuffer(record, first), -1) << "'" << special << "' at byte " << at;
      EXPECT_EQ(first, "untouched");
    }
  }
}

// Records drawn from a few bytes, of every length around the blocks' edges: wherever the
// count answers, the cursor agrees with it, and it answers for every record the cursor reads
// by blanks alone.
TEST(BlankSeparatedValues, AgreesWithTheCursorOnRandomRecords) {
  const std::string alphabet = std::string("  1a.-e+") + std::string(1, '\0') + "\r\t,/'\"*";
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> length(0, 70);
  // Specials are rare, so that most records have none.
  std::uniform_int_distribution<std::size_t> common(0, 8);
  std::uniform_int_distribution<int> pick(0, 40);
  std::uniform_int_distribution<std::size_t> any(0, alphabet.size() - 1);
  int counted = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    std::string record(length(random), ' ');
    for (char& c : record) c = alphabet[pick(random) == 0 ? any(random) : common(random)];
    const bool special = record.find_first_of("\t,/'\"*") != std::string::npos;
    std::string first;
    const int count = CountInBuffer(record, first);
    if (special) {
      ASSERT_EQ(count, -1) << "'" << record << "'";
      continue;
    }
    const TCursorCount expected = CountWithCursor(record);
    ASSERT_EQ(count, expected.Values) << "'" << record << "'";
    if (count > 0) {
      ASSERT_EQ(first, expected.First) << "'" << record << "'";
    }
    ++counted;
  }
  EXPECT_GT(counted, 10000) << "too few records without a special byte to tell anything";
}

}  // namespace
}  // namespace zelvane::reader
