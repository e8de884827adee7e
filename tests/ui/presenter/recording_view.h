// A window without a toolkit for the presenter's tests: answers the file dialogs from a
// script, waits for checks as a window would, and records what it was asked to show.
#pragma once

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "compare_boundaries_view.h"

namespace zelvane::testing {

class TRecordingView final : public TCompareBoundariesView {
 public:
  // The files chosen in the two dialogs; none cancels the dialog, an empty name accepts the
  // file proposed.
  std::optional<std::string> InputFile;
  std::optional<std::string> NodeFile = std::string();
  // Run while the node dialog is open.
  std::function<void()> WhileChoosingNodeFile;
  // Run once a check is under way, before the view waits for its end.
  std::function<void(TBackgroundCheck&)> WhileChecking;

  // "input dialog", "node dialog <proposed>", "caption <text>", "busy", "not busy", "wait",
  // "fields <first field>", "notes line <text>", "beep", "box <icon> <text>", in order.
  std::vector<std::string> Events;
  std::array<TExtremeTexts, 4> Fields{};
  std::string NotesLine;
  std::vector<TBoxText> Boxes;
  // Whether the busy cursor was up at each box.
  std::vector<bool> BusyAtBox;
  int CheckEndedCalls = 0;
  bool CheckEndedOnAnotherThread = false;

  std::optional<std::string> ChooseInputFile() override;
  std::optional<std::string> ChooseNodeFile(const std::string& Proposed) override;
  void ShowCaption(const std::string& Caption) override;
  void ShowBusy(bool Busy) override;
  void WaitFor(TBackgroundCheck& Check) override;
  void CheckEnded() override;
  void ShowFields(const std::array<TExtremeTexts, 4>& Rows) override;
  void ShowNotesLine(const std::string& Line) override;
  void Beep() override;
  void ShowBox(const TBoxText& Box) override;

 private:
  bool Busy_ = false;
  std::mutex Mutex_;
  std::condition_variable Ended_;
  std::thread::id Own_ = std::this_thread::get_id();
};

// "none", "information", "warning", "stop".
std::string IconName(TBoxIcon Icon);

}  // namespace zelvane::testing
