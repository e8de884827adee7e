// What the main window is doing, and the two rules every window follows by it. One thing at a
// time: while a check with its dialogs and boxes, the notes box or the About window is under
// way, a further click does nothing (a click queued meanwhile arrives inside that one's own
// event loop). And a window closed during a check cancels the check, and closes once it has
// ended and its handler has returned.
#pragma once

#include <functional>

namespace zelvane {

class TBackgroundCheck;

class TWindowActivity {
 public:
  // Close closes the window for good; called once a close asked for during a check can be
  // carried out.
  explicit TWindowActivity(std::function<void()> Close);

  bool UnderWay() const { return UnderWay_; }

  // Runs Action unless something is under way, whatever way it ends; then carries out a close
  // asked for meanwhile. What Action throws passes on.
  void Run(const std::function<void()>& Action);

  // Runs Wait, the window's wait for Check: a close asked for meanwhile cancels Check.
  void WaitFor(TBackgroundCheck& Check, const std::function<void()>& Wait);

  // The user asks to close the window; true when it closes now. During a check the check is
  // cancelled and the window closes after it; while anything else is under way it stays.
  bool AskToClose();

 private:
  std::function<void()> Close_;
  bool UnderWay_ = false;
  TBackgroundCheck* Waiting_ = nullptr;
  bool CloseAfterwards_ = false;
};

}  // namespace zelvane
