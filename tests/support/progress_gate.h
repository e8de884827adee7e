// Holds a check's node file pass at a progress report, as a slow disk would, until the test
// lets it go: so that a test can look at everything that happens while a check runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace zelvane::testing {

class TProgressGate {
 public:
  // As the node file pass's progress callback: holds the pass once, at the first report that
  // has read at least Share of the file.
  void Hold(uint64_t BytesRead, uint64_t FileSize, double Share = 0.5) {
    if (static_cast<double>(BytesRead) < Share * static_cast<double>(FileSize)) return;
    std::unique_lock<std::mutex> lock(Mutex_);
    if (Passed_) return;
    Held_ = true;
    Changed_.notify_all();
    // A test that failed before letting go must not leave the pass held for ever.
    Changed_.wait_for(lock, std::chrono::seconds(30), [this] { return Released_; });
    Passed_ = true;
  }
  bool Held() {
    const std::lock_guard<std::mutex> lock(Mutex_);
    return Held_;
  }
  void WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(Mutex_);
    Changed_.wait(lock, [this] { return Held_; });
  }
  void Release() {
    {
      const std::lock_guard<std::mutex> lock(Mutex_);
      Released_ = true;
    }
    Changed_.notify_all();
  }

 private:
  std::mutex Mutex_;
  std::condition_variable Changed_;
  bool Held_ = false;
  bool Released_ = false;
  bool Passed_ = false;
};

}  // namespace zelvane::testing
