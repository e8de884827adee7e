// The run's other files, found and read: which file list belongs to an input file, and what
// it says about the boundary values during the run (a restart's starting state and the blocks
// of the time-dependent boundary files, in the order the model applies them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/boundary_changes.h"
#include "run/file_list.h"
#include "run/initial_conditions.h"
#include "run/run_control.h"

namespace zelvane::reader {

// The file list in InputFile's folder whose INP line names InputFile: the one named after the
// model (ModelName + ".fil", any letter case) when several do, else the only one; none when no
// list names it. Throws EInputError for a list that cannot be read, and when several lists
// name the input file and none is named after the model (the message names them and asks for
// --file-list).
std::optional<std::string> FindFileList(const std::string& InputFile,
                                        const std::string& ModelName);
// The same, giving the list as read. Known, a list read already, is taken as it stands
// wherever it lies in the folder (under the name found there) rather than read once more.
std::optional<TFileList> FindFileListOf(const std::string& InputFile, const std::string& ModelName,
                                        const TFileList* Known = nullptr);

// The bare names of the time-dependent boundary files (*.bcs, any letter case) in InputFile's
// folder, sorted: files a run may have used that no file list tells it to follow.
std::vector<std::string> BoundaryFilesBeside(const std::string& InputFile);

// The files that the file list at FileList names (INP, NOD, BCS, ICS), as paths; NodeFile
// and InitialConditionsFile empty when the list has no NOD or ICS line. Throws EInputError for
// a broken list or one without an INP line.
struct TListedRun {
  std::string InputFile;
  std::string NodeFile;
  std::vector<std::string> BoundaryFiles;
  std::string InitialConditionsFile;  // the initial-conditions or restart file
};
TListedRun ListedRunOf(const std::string& FileList);
TListedRun ListedRunOf(const TFileList& List);

struct TRunHistory {
  // Full paths of the time-dependent boundary files, in the file list's order.
  std::vector<std::string> BoundaryFiles;
  // A restart's starting state (WARM runs only).
  std::optional<TRestartState> Restart;
  // Every block of every time-dependent file in the order the model applies them: by step,
  // and at one step in the file list's order, each block's entries in file order. Blocks a
  // restart skips (steps up to and including its restart step) are left out, except with
  // steady flow the restart step's own blocks, which keep their concentration entries only.
  std::vector<TBoundaryBlock> Blocks;
  // t(0) .. t(M) as the model computes them, where the run's start is known and the run starts
  // at step 0 (a cold start whose file list names time-dependent files); empty otherwise.
  std::vector<double> StepTimes;
};

// Reads what the file list at FileList says about the run of InputFile: checks that its INP
// line names InputFile, reads the initial-conditions or restart file and the time-dependent
// boundary files it names as far as the run needs them (their @INSERT names relative to
// InputFile's folder, as the model has them). Rules says which nodes the input
// file's lists hold. Throws EInputError naming the file, the line and what is wrong; a file
// the list names that cannot be opened is reported at the list's line that names it.
TRunHistory ReadRunHistory(const std::string& InputFile, const std::string& FileList,
                           const TRunControl& Control, const TBoundaryFileRules& Rules);
// The same from the list as read. Each file it names is opened once: all of them first, in
// the order said above, then read.
TRunHistory ReadRunHistory(const std::string& InputFile, const TFileList& List,
                           const TRunControl& Control, const TBoundaryFileRules& Rules);

}  // namespace zelvane::reader
