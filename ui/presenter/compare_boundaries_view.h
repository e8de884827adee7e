// What the main window must be able to show and ask, whatever toolkit draws it. The
// presenter decides what and when; a window only displays.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "box_texts.h"
#include "result_texts.h"

namespace zelvane {

class TBackgroundCheck;

class TCompareBoundariesView {
 public:
  virtual ~TCompareBoundariesView() = default;

  // The two file dialogs, each keeping its own last file and filter while the application
  // runs: the chosen file with its full path, none when the user cancels.
  virtual std::optional<std::string> ChooseInputFile() = 0;
  // Opens with Proposed filled in, in its folder.
  virtual std::optional<std::string> ChooseNodeFile(const std::string& Proposed) = 0;

  virtual void ShowCaption(const std::string& Caption) = 0;
  // The busy cursor over the whole application, on and off.
  virtual void ShowBusy(bool Busy) = 0;

  // Returns once Check has ended. Meanwhile the window repaints and takes no input; after a
  // moment it shows how much of the node file is read and lets the user cancel the check.
  virtual void WaitFor(TBackgroundCheck& Check) = 0;
  // Called on the check's own thread as it ends, so that WaitFor can return.
  virtual void CheckEnded() = 0;

  // The four rows in the order MaxPres, MinPres, MaxConc, MinConc, each filled in the order
  // of its fields.
  virtual void ShowFields(const std::array<TExtremeTexts, 4>& Rows) = 0;
  virtual void ShowNotesLine(const std::string& Line) = 0;

  // The system's default alert sound.
  virtual void Beep() = 0;
  // A modal box with one "OK" button; returns when the user has closed it.
  virtual void ShowBox(const TBoxText& Box) = 0;
};

}  // namespace zelvane
