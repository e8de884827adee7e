// One check run on a thread of its own, so that the window that started it stays alive: it
// can be asked how far the node file is read, be cancelled, and tells when it has ended.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "check_run.h"
#include "check_types.h"
#include "run_files.h"

namespace zelvane {

class TBackgroundCheck {
 public:
  // Starts the check at once. Ended is called on the check's thread as its last act, once
  // HasEnded() gives true; a window wakes up its own thread there. A progress callback in
  // Options.NodeFile is called as well, on the check's thread.
  TBackgroundCheck(TRunFiles Files, TCheckOptions Options, std::function<void()> Ended);
  // The same for an input file and a node file named as such (ResolveInputFileRun).
  TBackgroundCheck(const std::string& InputFile, const std::string& NodeFile,
                   const TCheckOptions& Options, std::function<void()> Ended);
  // Cancels a check still running and waits for its thread.
  ~TBackgroundCheck();
  TBackgroundCheck(const TBackgroundCheck&) = delete;
  TBackgroundCheck& operator=(const TBackgroundCheck&) = delete;

  // Asks the check to stop; from any thread. A check once cancelled gives no results, even
  // one that had already ended.
  void Cancel();
  bool Cancelled() const { return Cancel_.load(); }
  bool HasEnded() const { return Ended_.load(); }
  // The share of the node file read so far, from 0 to 1.
  double ShareRead() const;

  // Waits for the end, then gives the results, or throws what the check ended with:
  // ECheckCancelled once it was cancelled, EReaderError, any other failure as it came.
  TCheckResults Results();

 private:
  void Run();
  void Wait();

  TRunFiles Files_;
  TCheckOptions Options_;
  std::function<void()> EndedHook_;
  std::atomic<bool> Cancel_{false};
  std::atomic<bool> Ended_{false};
  std::atomic<uint64_t> BytesRead_{0};
  std::atomic<uint64_t> FileSize_{0};
  // Written by the check's thread before it ends, read after it is joined.
  std::optional<TCheckResults> Results_;
  std::exception_ptr Failure_;
  std::thread Thread_;
};

}  // namespace zelvane
