// A progress bar on a terminal for the pass over a large node file.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace zelvane::cli {

class TProgressBar {
 public:
  explicit TProgressBar(std::FILE* Terminal);
  ~TProgressBar();  // clears the bar
  TProgressBar(const TProgressBar&) = delete;
  TProgressBar& operator=(const TProgressBar&) = delete;

  // Called for every block read; draws at most ten times a second, and once more at the end
  // of the file when it has drawn before. The rate and the time left are measured from the
  // first report on, which comes once the reading is under way.
  void Report(uint64_t BytesRead, uint64_t FileSize);

 private:
  using TClock = std::chrono::steady_clock;
  std::FILE* Terminal_;
  TClock::time_point Start_;
  TClock::time_point LastDrawn_;
  bool Drawn_ = false;
  bool EndDrawn_ = false;
  bool Reported_ = false;
  TClock::time_point FirstReport_;
  uint64_t FirstBytes_ = 0;
};

}  // namespace zelvane::cli
