// The values of one record: separators, nulls, repeat counts, quotes and the ending "/".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/value_cursor.h"

namespace zelvane::reader {
namespace {

// Values as short marks: "x" for unquoted x, "'x'" for a quoted one (doubled quotes made
// single), "null", "unclosed:x"; "/" last when a slash ended the record.
std::vector<std::string> Marks(TValueCursor& cursor) {
  std::vector<std::string> marks;
  for (int guard = 0; guard < 100; ++guard) {
    TValue value = cursor.Next();
    switch (value.Kind) {
      case TValueKind::End:
        if (cursor.EndedBySlash()) marks.push_back("/");
        return marks;
      case TValueKind::Null:
        marks.push_back("null");
        break;
      case TValueKind::Unclosed:
        marks.push_back("unclosed:" + std::string(value.Raw));
        break;
      case TValueKind::Text:
        marks.push_back(value.IsQuoted() ? Describe(value) : std::string(value.Raw));
        break;
    }
  }
  ADD_FAILURE() << "the cursor does not end";
  return marks;
}

struct TCursorCase {
  const char* Record;
  std::vector<std::string> Expected;
};

TEST(ReaderValueCursor, SplitsRecordsIntoValues) {
  const TCursorCase cases[] = {
      {"1 2\t3", {"1", "2", "3"}},
      {"  1.5d3   -.25E1  ", {"1.5d3", "-.25E1"}},
      {"1,2 , 3", {"1", "2", "3"}},
      {"1,,2", {"1", "null", "2"}},
      {",1", {"null", "1"}},
      {"1, \t,2", {"1", "null", "2"}},
      {", ,", {"null", "null"}},
      {"1,", {"1"}},
      {"3*0.0 7", {"0.0", "0.0", "0.0", "7"}},
      {"2* 5", {"null", "null", "5"}},
      {"2*,5", {"null", "null", "5"}},
      {"2*'a b' x", {"'a b'", "'a b'", "x"}},
      {"0*5 12ab 3*", {"0*5", "12ab", "null", "null", "null"}},
      {"1 2 / 3", {"1", "2", "/"}},
      {"a/b c", {"a", "/"}},
      {"2*/", {"null", "null", "/"}},
      {"'x/y, z' w", {"'x/y, z'", "w"}},
      {"'it''s' \"say \"\"hi\"\"\"", {"'it's'", "'say \"hi\"'"}},
      {"'a\"\"b'", {"'a\"\"b'"}},
      {"'open ended", {"unclosed:open ended"}},
      {"- 'Data Set 14B'", {"-", "'Data Set 14B'"}},
      {"'' x", {"''", "x"}},
      {"", {}},
      {"\t", {}},
  };
  for (const auto& c : cases) {
    TValueCursor cursor(c.Record);
    EXPECT_EQ(Marks(cursor), c.Expected) << "record: " << c.Record;
  }
}

TEST(ReaderValueCursor, LineEndSeparatesValuesOfAMultiLineList) {
  // The end of a line acts as a blank: a comma that starts the next line is no null value,
  // unless the line before ended with a comma of its own.
  TValueCursor plain("1 2");
  EXPECT_EQ(Marks(plain), (std::vector<std::string>{"1", "2"}));
  plain.Continue(",3");
  EXPECT_EQ(Marks(plain), (std::vector<std::string>{"3"}));

  TValueCursor trailingComma("1,");
  EXPECT_EQ(Marks(trailingComma), (std::vector<std::string>{"1"}));
  trailingComma.Continue(",3");
  EXPECT_EQ(Marks(trailingComma), (std::vector<std::string>{"null", "3"}));
}

TEST(ReaderValueCursor, DashOnlyForALoneDash) {
  EXPECT_TRUE(IsDash(TValueCursor("-").Next()));
  EXPECT_TRUE(IsDash(TValueCursor("'-' 'Data Set 8B'").Next()));
  EXPECT_FALSE(IsDash(TValueCursor("-1").Next()));
  EXPECT_FALSE(IsDash(TValueCursor("'- '").Next()));
  EXPECT_FALSE(IsDash(TValueCursor(",-").Next()));
}

}  // namespace
}  // namespace zelvane::reader
