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
