// What working out a run's files read (run_files.h), kept for the check so that it reads none
// of it again: the input file's datasets up to the run's parameters, and the file list the
// check follows; or why either could not be read, told when the check comes to need it.
#pragma once

#include <exception>
#include <optional>

#include "run/file_list.h"
#include "run/run_control.h"

namespace zelvane {

struct TRunFilesRead {
  std::optional<reader::TRunControl> Control;
  std::exception_ptr ControlFailure;
  // The list the check follows as read; neither it nor ListFailure when it follows none.
  std::optional<reader::TFileList> ListToFollow;
  // Why the list to follow could not be read, or could not be told among several.
  std::exception_ptr ListFailure;
  // The list a check of the input file's values alone passes by, as read: it still names the
  // run's listing and summary.
  std::optional<reader::TFileList> ListPassedBy;

  // Each throws what its reading ended with.
  const reader::TRunControl& RunControl() const;
  // Null when the check follows no list.
  const reader::TFileList* FileList() const;
};

}  // namespace zelvane
