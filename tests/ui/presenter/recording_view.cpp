/*
 * Plays the window for the presenter: each request is appended to Events as one line of text, so a
 * test can compare the whole order at once, and the dialogs answer from fields set beforehand.
 * WaitFor blocks the test's thread until the check has ended, and CheckEnded, which may come from
 * another thread, wakes it through the shared mutex and condition variable.
 */
#include "recording_view.h"

#include "background_check.h"

namespace zelvane::testing {

std::optional<std::string> TRecordingView::ChooseInputFile() {
  Events.push_back("input dialog");
  return InputFile;
}

std::optional<std::string> TRecordingView::ChooseNodeFile(const std::string& Proposed) {
  Events.push_back("node dialog " + Proposed);
  // Runs before the answer is worked out, so the hook can still change NodeFile.
  if (WhileChoosingNodeFile) WhileChoosingNodeFile();
  if (!NodeFile) return std::nullopt;
  return NodeFile->empty() ? Proposed : *NodeFile;
}

void TRecordingView::ShowCaption(const std::string& Caption) {
  Events.push_back("caption " + Caption);
}

void TRecordingView::ShowBusy(bool Busy) {
  Busy_ = Busy;
  Events.push_back(Busy ? "busy" : "not busy");
}

void TRecordingView::WaitFor(TBackgroundCheck& Check) {
  Events.push_back("wait");
  if (WhileChecking) WhileChecking(Check);
  std::unique_lock<std::mutex> lock(Mutex_);
  // The predicate returns at once if the check has already ended, so an early wake-up is not lost.
  // HasEnded must be true by the time CheckEnded notifies, or the wait goes on.
  Ended_.wait(lock, [&Check] { return Check.HasEnded(); });
}

void TRecordingView::CheckEnded() {
  {
    const std::lock_guard<std::mutex> lock(Mutex_);
    ++CheckEndedCalls;
    CheckEndedOnAnotherThread = std::this_thread::get_id() != Own_;
  }
  Ended_.notify_all();
}

void TRecordingView::ShowFields(const std::array<TExtremeTexts, 4>& Rows) {
  Fields = Rows;
  Events.push_back("fields " + Rows[0].RelativeDifference);
}

void TRecordingView::ShowNotesLine(const std::string& Line) {
  NotesLine = Line;
  Events.push_back("notes line " + Line);
}

void TRecordingView::Beep() { Events.push_back("beep"); }

void TRecordingView::ShowBox(const TBoxText& Box) {
  Boxes.push_back(Box);
  BusyAtBox.push_back(Busy_);
  Events.push_back("box " + IconName(Box.Icon) + " " + Box.Text);
}

std::string IconName(TBoxIcon Icon) {
  switch (Icon) {
    case TBoxIcon::None:
      return "none";
    case TBoxIcon::Information:
      return "information";
    case TBoxIcon::Warning:
      return "warning";
    case TBoxIcon::Stop:
      return "stop";
  }
  return "?";
}

}  // namespace zelvane::testing
