#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "progress_bar.h"

namespace zelvane::cli {
namespace {

std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ProgressBar, DrawsAtMostTenTimesASecondAndClearsAtTheEnd) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  const auto start = std::chrono::steady_clock::now();
  {
    TProgressBar bar(terminal);
    uint64_t read = 0;
    // Reports as fast as a fast pass would make them, for a third of a second.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(330)) {
      read += 128 << 10;
      bar.Report(read, uint64_t{4} << 30);
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
  const std::string drawn = Contents(terminal);
  const std::size_t draws = Count(drawn, "\r[");
  EXPECT_GE(draws, 1u);
  EXPECT_LE(draws, 4u);
  EXPECT_NE(drawn.find("% "), std::string::npos);
  EXPECT_NE(drawn.find(" of 4.29 GB"), std::string::npos);
  EXPECT_NE(drawn.find("left"), std::string::npos);
  EXPECT_EQ(drawn.substr(drawn.size() - 4), "\r\033[K") << "the bar is cleared at the end";
  std::fclose(terminal);
}

// Reports of the end once it has been drawn wait their turn: a pass that reports its end many
// times draws it once.
TEST(ProgressBar, DrawsTheEndOnce) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  {
    TProgressBar bar(terminal);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    bar.Report(uint64_t{500} << 20, uint64_t{1000} << 20);
    for (int i = 0; i < 1000; ++i) bar.Report(uint64_t{1000} << 20, uint64_t{1000} << 20);
  }
  const std::string drawn = Contents(terminal);
  EXPECT_EQ(Count(drawn, "\r["), 2u) << drawn;
  EXPECT_EQ(Count(drawn, "100%"), 1u) << drawn;
  std::fclose(terminal);
}

// The last frame of a bar that has been drawn is the whole file, however soon after the frame
// before it the reading ends.
TEST(ProgressBar, EndsOnTheWholeFile) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  {
    TProgressBar bar(terminal);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    bar.Report(uint64_t{900} << 20, uint64_t{1000} << 20);
    bar.Report(uint64_t{990} << 20, uint64_t{1000} << 20);
    bar.Report(uint64_t{1000} << 20, uint64_t{1000} << 20);
  }
  const std::string drawn = Contents(terminal);
  EXPECT_EQ(Count(drawn, "\r["), 2u) << drawn;
  const std::size_t last = drawn.rfind("\r[");
  EXPECT_NE(drawn.find("100%", last), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find(" 99%"), std::string::npos) << drawn;
  std::fclose(terminal);
}

// Threads may hand the first piece on well after the start: until the reading is under way,
// there is no rate to tell the time left by.
TEST(ProgressBar, EstimatesFromTheFirstReportOn) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  const uint64_t size = uint64_t{100} << 30;
  {
    TProgressBar bar(terminal);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    bar.Report(uint64_t{100} << 20, size);
    std::this_thread::sleep_for(std::chrono::milliseconds(110));
    bar.Report(uint64_t{200} << 20, size);
  }
  const std::string drawn = Contents(terminal);
  ASSERT_EQ(Count(drawn, "\r["), 2u) << drawn;
  const std::size_t second = drawn.find("\r[", 1);
  EXPECT_EQ(drawn.substr(0, second).find("left"), std::string::npos) << drawn;
  // 100 MB in about 0.11 s leave about two minutes for the rest; counted from the start, the
  // rate would be a third of that and the time left five minutes or more.
  const std::size_t left = drawn.find(" left", second);
  ASSERT_NE(left, std::string::npos) << drawn;
  const std::size_t minutes = drawn.rfind(' ', left - 1) + 1;
  EXPECT_LE(std::stoi(drawn.substr(minutes, left - minutes)), 3) << drawn;
  std::fclose(terminal);
}

TEST(ProgressBar, AQuickPassDrawsNothing) {
  std::FILE* terminal = std::tmpfile();
  {
    TProgressBar bar(terminal);
    bar.Report(1, 2);
    bar.Report(2, 2);
  }
  EXPECT_EQ(Contents(terminal), "");
  std::fclose(terminal);
}

}  // namespace
}  // namespace zelvane::cli
