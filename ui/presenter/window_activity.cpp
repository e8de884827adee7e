/*
 * Tracks what is under way in members that scoped setters put back even when an action throws;
 * AskToClose reads them, and Run carries out a close it has put off.
 */
#include "window_activity.h"

#include <utility>

#include "background_check.h"

namespace zelvane {
namespace {

// Sets Flag to Value for as long as it lives, and back to what it was afterwards.
template <typename T>
class TSetWhile {
 public:
  TSetWhile(T& Flag, T Value) : Flag_(Flag), Former_(std::exchange(Flag, Value)) {}
  ~TSetWhile() { Flag_ = Former_; }
  TSetWhile(const TSetWhile&) = delete;
  TSetWhile& operator=(const TSetWhile&) = delete;

 private:
  T& Flag_;
  T Former_;
};

}  // namespace

TWindowActivity::TWindowActivity(std::function<void()> Close) : Close_(std::move(Close)) {}

void TWindowActivity::Run(const std::function<void()>& Action) {
  if (UnderWay_) return;
  {
    const TSetWhile<bool> underWay(UnderWay_, true);
    Action();
  }
  // UnderWay_ is already back to false here, so Close_ runs with the action no longer under way.
  if (CloseAfterwards_) {
    CloseAfterwards_ = false;
    Close_();
  }
}

void TWindowActivity::WaitFor(TBackgroundCheck& Check, const std::function<void()>& Wait) {
  const TSetWhile<TBackgroundCheck*> waiting(Waiting_, &Check);
  Wait();
}

bool TWindowActivity::AskToClose() {
  // Tested before UnderWay_, which is also true while Run's Action waits for a check.
  if (Waiting_ != nullptr) {
    Waiting_->Cancel();
    CloseAfterwards_ = true;
    return false;
  }
  return !UnderWay_;
}

}  // namespace zelvane
