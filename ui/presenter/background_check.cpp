/*
 * Runs one check on its own thread and keeps its result or exception until Results() joins the
 * thread and hands it over. Atomics carry cancellation, progress and the end between threads.
 */
#include "background_check.h"

#include <utility>

#include "check_errors.h"

namespace zelvane {

// Files are resolved on the caller's thread, so a failure there throws before any thread starts.
TBackgroundCheck::TBackgroundCheck(const std::string& InputFile, const std::string& NodeFile,
                                   const TCheckOptions& Options, std::function<void()> Ended)
    : TBackgroundCheck(ResolveInputFileRun(InputFile, NodeFile, Options), Options,
                       std::move(Ended)) {}

TBackgroundCheck::TBackgroundCheck(TRunFiles Files, TCheckOptions Options,
                                   std::function<void()> Ended)
    : Files_(std::move(Files)), Options_(std::move(Options)), EndedHook_(std::move(Ended)) {
  Options_.NodeFile.Cancel = &Cancel_;
  // The caller's callback moves into the closure, which then takes its place.
  Options_.NodeFile.Progress = [this, own = std::move(Options_.NodeFile.Progress)](
                                   uint64_t BytesRead, uint64_t FileSize) {
    FileSize_.store(FileSize);
    BytesRead_.store(BytesRead);
    if (own) own(BytesRead, FileSize);
  };
  // Started last, once everything Run() uses is set.
  Thread_ = std::thread([this] { Run(); });
}

TBackgroundCheck::~TBackgroundCheck() {
  Cancel();
  Wait();
}

void TBackgroundCheck::Cancel() { Cancel_.store(true); }

double TBackgroundCheck::ShareRead() const {
  const uint64_t size = FileSize_.load();
  if (size == 0) return 0.0;
  // Capped at 1; 25 of 100 bytes gives 0.25.
  const uint64_t read = BytesRead_.load();
  return read >= size ? 1.0 : static_cast<double>(read) / static_cast<double>(size);
}

TCheckResults TBackgroundCheck::Results() {
  Wait();
  if (Cancelled()) throw ECheckCancelled();
  if (Failure_) std::rethrow_exception(Failure_);
  // Moved out, so ask only once.
  return std::move(*Results_);
}

void TBackgroundCheck::Run() {
  try {
    Results_ = RunBoundaryCheck(Files_, Options_);
  } catch (...) {
    Failure_ = std::current_exception();
  }
  Ended_.store(true);
  // The hook must not call Results() or destroy this object, as the thread would join itself.
  if (EndedHook_) EndedHook_();
}

void TBackgroundCheck::Wait() {
  if (Thread_.joinable()) Thread_.join();
}

}  // namespace zelvane
