/*
 * Checks how TNodeFileLines cuts a file into lines and tells headers from data lines, whatever the
 * size of the blocks it reads. SplitLines runs the reader over a file on disk, while
 * ReferenceLines works out the expected lines from the content in memory; the random tests compare
 * the reader's text and header flags with the latter. Two of them drive the reader themselves, one
 * with a limit on the characters kept, one range by range. The last two tests look at stopping
 * early and at the progress reports.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "node_file/lines/node_file_lines.h"
#include "test_files.h"

namespace zelvane {
namespace {

using TLines = std::vector<std::pair<std::string, bool>>;

// The line rules written out plainly: cut at the first Ctrl-Z, split at line feeds, no line
// after a final line feed, every carriage return dropped from the text.
TLines ReferenceLines(std::string content) {
  // Without a Ctrl-Z find returns npos, and substr then keeps the whole content. A line cut short
  // by one still counts: "a\nbc\x1a" gives "a" and "bc".
  content = content.substr(0, content.find('\x1a'));
  TLines lines;
  std::size_t start = 0;
  // After a final line feed start equals the size and the loop ends, so "a\nb\n" gives two lines.
  // A carriage return behind the last line feed still enters the loop and gives an empty line.
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string text;
    for (std::size_t i = start; i < end; ++i)
      if (content[i] != '\r') text += content[i];
    // Judged after the carriage returns are gone, so "-\r--" is a header. A "#" counts only as the
    // first character, "|" and "---" anywhere: " -#" is a data line.
    const bool header = !text.empty() && (text[0] == '#' || text.find('|') != std::string::npos ||
                                          text.find("---") != std::string::npos);
    lines.emplace_back(text, header);
    start = end + 1;
  }
  return lines;
}

// The handler copies each text, so the lines outlive the file and the reader, which both end with
// this function. It returns true throughout, as false would stop the run.
TLines SplitLines(const std::string& path, std::size_t bufferSize) {
  TReadOnlyFile file(path);
  TNodeFileProgress noProgress;
  TLines lines;
  TNodeFileLines(file, noProgress, bufferSize).Run([&](std::string_view text, bool header) {
    lines.emplace_back(std::string(text), header);
    return true;
  });
  return lines;
}

TEST(NodeFileLines, HandWrittenLineEnds) {
  testing::TTempDir dir;
  struct {
    const char* Name;
    // Literals are split behind \x1a where a hex digit follows, which would otherwise become part
    // of the escape. The content with a NUL gives its length, or the string would end at the NUL.
    std::string Content;
    TLines Lines;
  } cases[] = {
      {"empty file", "", {}},
      {"one line feed", "\n", {{"", false}}},
      {"LF", "a\nb\n", {{"a", false}, {"b", false}}},
      {"CR LF", "a\r\nb\r\n", {{"a", false}, {"b", false}}},
      {"last line without end", "a\nb", {{"a", false}, {"b", false}}},
      {"lone CR dropped", "a\rb\n", {{"ab", false}}},
      {"CR CR LF", "a\r\r\n", {{"a", false}}},
      {"CR at the very end", "a\n\r", {{"a", false}, {"", false}}},
      {"Ctrl-Z inside a line", "a\nbc\x1a" "def\ng\n", {{"a", false}, {"bc", false}}},
      {"Ctrl-Z at a line start", "a\n\x1a" "b\n", {{"a", false}}},
      {"Ctrl-Z at the end", "a\n\x1a", {{"a", false}}},
      {"NUL inside a line", std::string("a\0b\n", 4), {{std::string("a\0b", 3), false}}},
      {"headers", "#x\n |\n--\n---\n -#\n", {{"#x", true}, {" |", true}, {"--", false},
                                             {"---", true}, {" -#", false}}},
      {"CR joins dashes", "-\r--\n", {{"---", true}}},
      {"blank line is not empty", "   \n", {{"   ", false}}},
  };
  for (const auto& c : cases) {
    const std::string path = dir.Write("lines.nod", c.Content);
    for (std::size_t bufferSize : {std::size_t{1}, std::size_t{3}, TNodeFileLines::DefaultBufferSize})
      EXPECT_EQ(SplitLines(path, bufferSize), c.Lines) << c.Name << ", buffer " << bufferSize;
  }
}

// Lines cross block boundaries, grow the buffer, and meet carriage returns and dashes at every
// offset: the result must not depend on the block size.
TEST(NodeFileLines, AgreesWithThePlainRulesForAnyBlockSize) {
  testing::TTempDir dir;
  std::mt19937 random(20261215);
  // Three of the 15 characters are line feeds, so lines are short and many, and empty ones are
  // common.
  const std::string alphabet = "\n\n\n\r\r--||#a a1\x1a";
  for (int round = 0; round < 400; ++round) {
    std::string content;
    const int length = static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) content += alphabet[random() % alphabet.size()];
    // Most rounds without Ctrl-Z, so that the whole content is exercised.
    if (round % 4 != 0) std::erase(content, '\x1a');
    const std::string path = dir.Write("random.nod", content);
    const TLines expected = ReferenceLines(content);
    for (std::size_t bufferSize = 1; bufferSize <= 9; ++bufferSize)
      ASSERT_EQ(SplitLines(path, bufferSize), expected) << "round " << round << " buffer " << bufferSize;
    // The content has at most 119 bytes, so here it fits in one block and no line crosses an edge.
    ASSERT_EQ(SplitLines(path, 64 * 1024), expected) << "round " << round;
  }
}

// Data lines longer than the buffer keep only the characters the pass reads; header lines,
// which may be known as such only at their end, stay whole, and so do lines that fit.
TEST(NodeFileLines, LongDataLinesKeepTheirFirstCharacters) {
  testing::TTempDir dir;
  std::mt19937 random(20261216);
  // Only one character in 15 is a line feed here, so many lines outgrow the buffers of 1 to 7
  // bytes and the limits of 0, 1 and 4 characters.
  const std::string alphabet = "\n\r\r--|#aaaa a1\x1a";
  for (int round = 0; round < 300; ++round) {
    std::string content;
    const int length = static_cast<int>(random() % 160);
    for (int i = 0; i < length; ++i) content += alphabet[random() % alphabet.size()];
    if (round % 4 != 0) std::erase(content, '\x1a');
    const std::string path = dir.Write("long.nod", content);
    const TLines expected = ReferenceLines(content);
    for (std::size_t keep : {std::size_t{0}, std::size_t{1}, std::size_t{4}})
      for (std::size_t bufferSize = 1; bufferSize <= 7; ++bufferSize) {
        TReadOnlyFile file(path);
        const TNodeFileProgress noProgress;
        TLines lines;
        TNodeFileLines(file, noProgress, bufferSize, [keep] { return keep; })
            .Run([&](std::string_view text, bool header) {
              lines.emplace_back(std::string(text), header);
              return true;
            });
        // Cutting a text short must neither lose a line nor split it in two.
        ASSERT_EQ(lines.size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const auto& [text, header] = lines[i];
          SCOPED_TRACE("round " + std::to_string(round) + " buffer " +
                       std::to_string(bufferSize) + " keep " + std::to_string(keep) + " line " +
                       std::to_string(i));
          // The flag follows from the whole line, not from the part kept: "aaaa|" is a header even
          // with keep 1, and must then arrive whole.
          ASSERT_EQ(header, expected[i].second);
          if (header || expected[i].first.size() <= keep) {
            ASSERT_EQ(text, expected[i].first);
          } else {
            // At least keep characters, and those the line begins with; how many more arrive is
            // left open. With keep 4, "aaaa a1" may come as "aaaa" or "aaaa a", but not as "aaa".
            ASSERT_GE(text.size(), keep);
            ASSERT_EQ(text, expected[i].first.substr(0, text.size()));
          }
        }
      }
  }
}

// Reading the lines that start in consecutive ranges, each from where the last ended, gives
// the lines of the whole file, however the ranges cut it.
TEST(NodeFileLines, RangesTogetherGiveEveryLine) {
  testing::TTempDir dir;
  std::mt19937 random(20261217);
  const std::string alphabet = "\n\n\r-|#a1\x1a";
  for (int round = 0; round < 200; ++round) {
    std::string content;
    const int length = static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) content += alphabet[random() % alphabet.size()];
    if (round % 4 != 0) std::erase(content, '\x1a');
    const std::string path = dir.Write("ranges.nod", content);
    for (uint64_t range : {1, 2, 5, 17})
      for (std::size_t bufferSize : {std::size_t{1}, std::size_t{4}, std::size_t{64}}) {
        TReadOnlyFile file(path);
        const TNodeFileProgress noProgress;
        TNodeFileLines reader(file, noProgress, bufferSize);
        TLines lines;
        uint64_t from = 0;
        // The step also runs after a continue, so stop keeps rising until it has passed from.
        for (uint64_t stop = range; !reader.FileEnded() && from < content.size() + range;
             stop += range) {
          // A line longer than the range ends beyond one or more later stops, and no line starts
          // in the ranges it covers. With ranges of 2, "aaaa\n" read from 0 ends at 5, so the stop
          // at 4 is passed over and reading goes on with the stop at 6.
          if (from >= stop) continue;
          reader.RunRange(from, stop, [&](std::string_view text, bool header) {
            lines.emplace_back(std::string(text), header);
            return true;
          });
          from = reader.LinesEnd();
        }
        // Comparing the whole list also finds a line given twice, or lost, where two ranges meet.
        ASSERT_EQ(lines, ReferenceLines(content))
            << "round " << round << " ranges of " << range << " buffer " << bufferSize;
      }
  }
}

// The line for which the handler returns false has already been handed over, so "stop" is seen and
// "never" is not.
TEST(NodeFileLines, StopsWhenTheHandlerSaysSo) {
  testing::TTempDir dir;
  const std::string path = dir.Write("stop.nod", "a\nstop\nnever\n");
  TReadOnlyFile file(path);
  TNodeFileProgress noProgress;
  std::vector<std::string> seen;
  TNodeFileLines(file, noProgress).Run([&](std::string_view text, bool) {
    seen.emplace_back(text);
    return text != "stop";
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "stop"}));
}

TEST(NodeFileLines, ReportsProgressPerBlockUpToTheFileSize) {
  testing::TTempDir dir;
  const std::string content(10000, 'x');
  const std::string path = dir.Write("progress.nod", content + "\n");
  TReadOnlyFile file(path);
  std::vector<uint64_t> reports;
  TNodeFileProgress progress = [&](uint64_t bytesRead, uint64_t fileSize) {
    EXPECT_EQ(fileSize, 10001u);
    reports.push_back(bytesRead);
  };
  TNodeFileLines(file, progress, 4096).Run([](std::string_view, bool) { return true; });
  // 10001 bytes in blocks of 4096 take at least three reads, as two cover only 8192. The check is
  // an ASSERT because back() below needs a report to be there.
  ASSERT_GE(reports.size(), 3u);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_EQ(reports.back(), 10001u);
}

}  // namespace
}  // namespace zelvane
