#include "run_files.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "halvo_reader_library.h"
#include "proposed_node_file.h"
#include "run/record/run_record.h"
#include "run/run_history.h"
#include "run_files_read.h"
#include "text/file_names.h"
#include "text/input_error.h"

namespace zelvane {
namespace {

// The input file's datasets as the check's reader reads them; what goes wrong is the check's
// to tell, after the reader library's own account of the input file.
void ReadRunControl(const std::string& Input, const TCheckOptions& Options, TRunFilesRead& Read) {
  const TBoundaryReaderApi& reader =
      Options.Reader != nullptr ? *Options.Reader : HalvoReaderLibrary();
  try {
    Read.Control = reader.ReadRunControl != nullptr ? reader.ReadRunControl(Input)
                                                    : reader::ReadRunControl(Input);
  } catch (...) {
    Read.ControlFailure = std::current_exception();
  }
}

// The list the user chose, read once. One that cannot be read stops the check before it
// starts (Failure); the check itself, when given it all the same, meets it where it follows
// the list.
std::optional<reader::TFileList> ReadChosenList(const std::string& Path, TRunFiles& Files,
                                                std::exception_ptr& Failure) {
  try {
    return reader::ReadFileList(Path);
  } catch (const reader::EInputError& e) {
    Files.Failure = e.what();
    Failure = std::current_exception();
  } catch (...) {
    Failure = std::current_exception();
  }
  return std::nullopt;
}

// The files List names; the input file too where it is not known yet. A list without an INP
// line stands for no run: Failure says so.
void TakeListedFiles(const reader::TFileList& List, TRunFiles& Files,
                     std::string& ListedNodeFile) {
  try {
    const reader::TListedRun listed = reader::ListedRunOf(List);
    if (Files.Input.empty()) Files.Input = listed.InputFile;
    ListedNodeFile = listed.NodeFile;
    Files.BoundaryFiles = listed.BoundaryFiles;
    Files.InitialConditionsFile = listed.InitialConditionsFile;
  } catch (const reader::EInputError& e) {
    Files.Failure = e.what();
  }
}

// The list beside the input file that names it, which the check follows. A broken list there,
// or several and none the model's own, is the check's failure to tell in its order.
void FollowListBeside(TRunFiles& Files, TRunFilesRead& Read, std::string& ListedNodeFile) {
  try {
    Read.ListToFollow = reader::FindFileListOf(Files.Input, Read.Control->ModelName);
  } catch (...) {
    Read.ListFailure = std::current_exception();
    return;
  }
  if (!Read.ListToFollow) return;
  Files.FileList = Read.ListToFollow->Path;
  Files.FollowsFileList = true;
  TakeListedFiles(*Read.ListToFollow, Files, ListedNodeFile);
}

// The list beside the input file that names it, which a check of the input file's values
// alone passes by; Chosen, read already, is not read again. A list there that cannot be read
// is what the user asked to pass by.
std::optional<reader::TFileList> ListPassedBy(const std::string& Input, const TRunFilesRead& Read,
                                              const reader::TFileList* Chosen) {
  if (!Read.Control) return std::nullopt;
  try {
    return reader::FindFileListOf(Input, Read.Control->ModelName, Chosen);
  } catch (const reader::EInputError&) {
  }
  return std::nullopt;
}

// Input: the input file, or empty when ChosenList stands for the run. ChosenList: the list
// the user chose, or empty for the one beside the input file.
TRunFiles Resolve(std::string Input, const std::string& ChosenList, const std::string& NodeFile,
                  const TCheckOptions& Options) {
  const bool listIsTheRun = Input.empty() && !ChosenList.empty();
  TRunFiles files;
  files.Input = std::move(Input);
  auto read = std::make_shared<TRunFilesRead>();
  std::optional<reader::TFileList> chosen;
  std::exception_ptr chosenFailure;
  std::string listedNodeFile;
  if (!ChosenList.empty()) {
    files.FileList = ChosenList;
    chosen = ReadChosenList(ChosenList, files, chosenFailure);
    if (chosen) TakeListedFiles(*chosen, files, listedNodeFile);
  }
  if (listIsTheRun && files.Input.empty()) {
    // A list that stands for no run leaves its own name where the input file's would be, and
    // nothing to read as an input file.
    files.Input = ChosenList;
    read->ControlFailure =
        chosenFailure ? chosenFailure
                      : std::make_exception_ptr(reader::EInputError(reader::codes::BadValue,
                                                                    files.Failure));
  } else {
    ReadRunControl(files.Input, Options, *read);
  }
  if (Options.InputValuesOnly) {
    read->ListPassedBy = ListPassedBy(files.Input, *read, chosen ? &*chosen : nullptr);
    if (read->ListPassedBy) files.FileListPassedBy = read->ListPassedBy->Path;
  } else if (!ChosenList.empty()) {
    files.FollowsFileList = true;
    read->ListToFollow = std::move(chosen);
    read->ListFailure = chosenFailure;
  } else if (read->Control) {
    FollowListBeside(files, *read, listedNodeFile);
  }
  files.NodeFile = !NodeFile.empty()         ? NodeFile
                   : !listedNodeFile.empty() ? listedNodeFile
                                             : ProposedNodeFile(files.Input, Options.PathStyle);
  files.Read = std::move(read);
  return files;
}

// The listing and summary of the run Files stand for: Listing (chosen by the user) with its
// summary beside it, else those the run's file list names, the one followed or the one passed
// by (it names the run's record all the same), else none.
reader::TRecordFiles RecordOfRun(const std::string& Listing, const TRunFiles& Files) {
  const TRunFilesRead& read = *Files.Read;
  const std::string modelName = read.Control ? read.Control->ModelName : std::string();
  if (!Listing.empty()) return reader::RecordFilesBesideListing(Listing, modelName);
  if (read.ListToFollow) return reader::RecordFilesOf(*read.ListToFollow, modelName);
  if (read.ListPassedBy) return reader::RecordFilesOf(*read.ListPassedBy, modelName);
  return {};
}

// Their names, as the shells and the check take them.
void TakeRecordFiles(const std::string& Listing, TRunFiles& Files) {
  const reader::TRecordFiles record = RecordOfRun(Listing, Files);
  Files.Listing = record.Listing.value_or(std::string());
  Files.Summary = record.Summary.value_or(std::string());
}

}  // namespace

const reader::TRunControl& TRunFilesRead::RunControl() const {
  if (ControlFailure) std::rethrow_exception(ControlFailure);
  return *Control;
}

const reader::TFileList* TRunFilesRead::FileList() const {
  if (ListFailure) std::rethrow_exception(ListFailure);
  return ListToFollow ? &*ListToFollow : nullptr;
}

TRunFiles ResolveRunFiles(const TRunRequest& Request, const TCheckOptions& Options) {
  TRunFiles files = reader::IsFileListName(Request.Run)
                        ? Resolve({}, Request.Run, Request.NodeFile, Options)
                        : Resolve(Request.Run, Request.FileList, Request.NodeFile, Options);
  TakeRecordFiles(Request.Listing, files);
  return files;
}

TRunFiles ResolveInputFileRun(const std::string& InputFile, const std::string& NodeFile,
                              const TCheckOptions& Options) {
  // Asked for the input file's values alone, the check never reads a list it was given.
  TRunFiles files = Resolve(InputFile, Options.InputValuesOnly ? std::string() : Options.FileList,
                            NodeFile, Options);
  TakeRecordFiles({}, files);
  return files;
}

std::vector<TRunFile> FilesOfTheRun(const TRunFiles& Files) {
  std::vector<TRunFile> files = {{Files.Input, "input file"}, {Files.NodeFile, "node file"}};
  if (!Files.FileList.empty()) files.push_back({Files.FileList, "file list"});
  for (const std::string& boundaryFile : Files.BoundaryFiles)
    files.push_back({boundaryFile, "time-dependent boundary file"});
  if (!Files.InitialConditionsFile.empty())
    files.push_back({Files.InitialConditionsFile, "initial-conditions or restart file"});
  // The model's own record of the run, which nothing else holds.
  if (!Files.Listing.empty()) files.push_back({Files.Listing, "listing"});
  if (!Files.Summary.empty()) files.push_back({Files.Summary, "summary"});
  return files;
}

const TRunFile* RunFileAt(const std::string& Path, const std::vector<TRunFile>& Files) {
  for (const TRunFile& file : Files)
    if (reader::SameFile(Path, file.Path)) return &file;
  return nullptr;
}

std::string AbsolutePath(const std::string& Path) {
  return reader::FileNameOf(std::filesystem::absolute(reader::SystemPathOf(Path)));
}

std::optional<uint64_t> FileSizeOf(const std::string& Path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(reader::SystemPathOf(Path), error);
  if (error) return std::nullopt;
  return static_cast<uint64_t>(size);
}

}  // namespace zelvane
