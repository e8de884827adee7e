// The main window's logic without a toolkit: the steps of "Select Files", the texts of the
// caption, the fields and the boxes, the notes of the last check, and the choices that hold
// while the application runs.
#pragma once

#include <optional>
#include <string>

#include "box_texts.h"
#include "check_run.h"
#include "compare_boundaries_view.h"

namespace zelvane {

// "Zelvane", the input file's bare name and the node file's.
std::string WindowCaption(const std::string& InputFile, const std::string& NodeFile,
                          TPathStyle Style);

class TCompareBoundariesPresenter {
 public:
  TCompareBoundariesPresenter(TCompareBoundariesView& View, char DecimalSeparator);

  // What every check starts from: the reader library, the path style, the node file pass.
  TCheckOptions& CheckOptions() { return Options_; }
  // The separator of the user's settings, for the numbers written and those read.
  void SetDecimalSeparator(char Separator) { Separator_ = Separator; }
  // "Ignore time-dependent boundary files": compare against the input file's values alone.
  bool InputValuesOnly() const { return InputValuesOnly_; }
  void SetInputValuesOnly(bool Only) { InputValuesOnly_ = Only; }

  // "Select Files": the input file, the node file proposed for it, the caption, and one
  // check under the busy cursor. A completed check fills the fields and the notes line,
  // then warns with the normal cursor back when its verdict covers less than the run. A
  // reader error beeps and shows its code under the busy cursor; any other failure is shown
  // once the normal cursor is back; a cancelled check shows nothing. Only a completed check
  // changes the fields.
  void SelectFiles();

  // The notes of the last completed check in a box; nothing when it left none.
  void ShowNotes();

 private:
  void ShowResults(const TCheckResults& Results);

  TCompareBoundariesView& View_;
  char Separator_;
  TCheckOptions Options_;
  bool InputValuesOnly_ = false;
  std::optional<TBoxText> NotesBox_;
};

}  // namespace zelvane
