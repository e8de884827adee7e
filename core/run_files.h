// A run's files, worked out once from what the user chose: the input file, the file list, the
// node file, the time-dependent boundary and initial-conditions files, and which of them a
// report must never replace. The command line and the window take them from here and hand
// them to the check, which follows them as they are; what this reads (the file list, the input
// file's datasets up to the run's parameters) the check does not read again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check_run.h"

namespace zelvane {

// What the user chose.
struct TRunRequest {
  // An input file, or a file list (a name ending in ".fil", any letter case) that stands for
  // the run it names: its input file, its node file and its own values in force.
  std::string Run;
  // With an input file: the list to follow; empty: the list in the input file's folder that
  // names it, if there is one.
  std::string FileList;
  // Empty: the node file the list names, else the one proposed for the input file.
  std::string NodeFile;
  // The run's listing, for a run without a file list (its summary is beside it); empty: the
  // one the file list names, if any.
  std::string Listing{};
};

// A file of the run, and what it is to the run ("node file").
struct TRunFile {
  std::string Path;
  std::string What;
};

struct TRunFilesRead;

struct TRunFiles {
  std::string Input;
  std::string NodeFile;
  // The run's file list (given, or found beside the input file) and the files it names; empty
  // when the run has none. Known even when the check passes them by: they are the run's files
  // all the same.
  std::string FileList;
  std::vector<std::string> BoundaryFiles;
  std::string InitialConditionsFile;  // the initial-conditions or restart file
  // Whether the check follows FileList: not when the input file's values alone are asked for.
  bool FollowsFileList = false;
  // With the input file's values alone asked for, the list beside the input file that names
  // it, which the check says it passed by; empty when there is none.
  std::string FileListPassedBy;
  // Why the check cannot even start: a file list chosen that cannot be read or names no input
  // file. Empty otherwise.
  std::string Failure;
  // The listing and summary the model wrote for the run, named whether they are there or
  // not: the chosen listing and the summary beside it, else those of the run's file list
  // (followed or passed by); empty where the run names none.
  std::string Listing;
  std::string Summary;
  // What was read to work these out, for the check.
  std::shared_ptr<const TRunFilesRead> Read;
};

// Works out the run's files. Options tell the reader library (which reads the input file's
// datasets), the path style and whether the input file's values alone are asked for. Throws
// nothing for a file that cannot be read: Failure says why the check cannot start, and
// whatever else went wrong the check meets in its proper order (a reader error of the input
// file first), as it would had it read the files itself.
TRunFiles ResolveRunFiles(const TRunRequest& Request, const TCheckOptions& Options);

// The same for a caller that names the input file and the node file itself (RunBoundaryCheck
// by name): InputFile is the input file whatever its name, and the list is Options.FileList,
// else the one beside it.
TRunFiles ResolveInputFileRun(const std::string& InputFile, const std::string& NodeFile,
                              const TCheckOptions& Options);

// Every file of the run named before the check, in this order: the input file, the node file,
// the file list, the time-dependent boundary files, the initial-conditions or restart file.
// The files the input file inserts (@INSERT) are not among them: only the reader library's
// reading of the whole input file meets them, and that comes with the check.
std::vector<TRunFile> FilesOfTheRun(const TRunFiles& Files);

// The one of Files that the file at Path is, whatever its name (a link, "./", another letter
// case on Windows); null when none is.
const TRunFile* RunFileAt(const std::string& Path, const std::vector<TRunFile>& Files);

// Path as a full path, taken from the working directory now.
std::string AbsolutePath(const std::string& Path);

// The size of the file at Path in bytes; none when it cannot be told.
std::optional<uint64_t> FileSizeOf(const std::string& Path);

}  // namespace zelvane
