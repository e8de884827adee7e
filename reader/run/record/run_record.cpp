/*
 * Works out where a run's listing and summary are, and reads the two into one record. The paths
 * come either from the run's file list or from a listing given alone, and both routes fill the
 * same structure: a path, or the reason there is none. Reading turns such a reason into a Missing
 * file state, so a caller gets a full record either way. The executable's version is then settled
 * from what both files printed.
 */
#include "run/record/run_record.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "text/file_names.h"

namespace zelvane::reader {

namespace {

std::string NameOf(const std::string& Path) { return FileNameOf(SystemPathOf(Path).filename()); }

// The summary the model writes without an SMY line: its name in capitals, then ".SMY".
std::string DefaultSummaryName(std::string_view ModelName) {
  std::string name;
  for (const char c : ModelName)
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + ".SMY";
}

// Passing an error code keeps the check from throwing on a file system error: an unreadable path
// counts as no file, and so does a folder.
bool IsRegularFile(const std::string& Path) {
  std::error_code error;
  return std::filesystem::is_regular_file(SystemPathOf(Path), error);
}

// "run.lst" -> "run.smy"; a name without an extension gets one.
std::string SummaryNameOf(const std::string& Listing) {
  std::filesystem::path name = SystemPathOf(NameOf(Listing));
  // Only the last extension is replaced: "a.b.lst" gives "a.b.smy".
  name.replace_extension(".smy");
  return FileNameOf(name);
}

void MissingFile(TRecordFile& File, const std::string& Why) {
  File.State = TRecordState::Missing;
  File.Why = Why;
}

}  // namespace

TRecordFiles RecordFilesOf(const TFileList& List, std::string_view ModelName) {
  TRecordFiles files;
  const std::string listName = NameOf(List.Path);
  if (const TFileListEntry* listing = List.Find("LST"))
    files.Listing = List.PathOf(*listing);
  else
    files.ListingAbsent = listName + " names no listing (no LST line)";
  // An SMY line wins over the model's name. Neither path is checked on disk here, so a summary
  // that was never written only shows up when it is read.
  if (const TFileListEntry* summary = List.Find("SMY"))
    files.Summary = List.PathOf(*summary);
  else if (!ModelName.empty())
    files.Summary = NameFrom(FolderOfName(List.Path), DefaultSummaryName(ModelName));
  else
    files.SummaryAbsent = listName + " names no summary (no SMY line)";
  return files;
}

TRecordFiles RecordFilesBesideListing(const std::string& Listing, std::string_view ModelName) {
  TRecordFiles files;
  files.Listing = Listing;
  const std::string folder = FolderOfName(Listing);
  const std::string own = NameFrom(folder, SummaryNameOf(Listing));
  // Left empty without a model name, since the default name would otherwise be a bare ".SMY"; the
  // note below then names one candidate instead of two.
  const std::string model =
      ModelName.empty() ? std::string() : NameFrom(folder, DefaultSummaryName(ModelName));
  if (IsRegularFile(own))
    files.Summary = own;
  else if (!model.empty() && IsRegularFile(model))
    files.Summary = model;
  else
    files.SummaryAbsent = "no summary beside " + NameOf(Listing) + " (neither " + NameOf(own) +
                          (model.empty() ? std::string() : " nor " + NameOf(model)) + ")";
  return files;
}

TRunRecord ReadRunRecord(const TRecordFiles& Files) {
  TRunRecord record;
  if (Files.Listing)
    record.Listing = ReadListing(*Files.Listing);
  else
    MissingFile(record.Listing.File, Files.ListingAbsent);
  if (Files.Summary)
    record.Summary = ReadRunSummary(*Files.Summary);
  else
    MissingFile(record.Summary.File, Files.SummaryAbsent);
  return record;
}

TExecutableVersion ExecutableVersionOf(const TRunRecord& Record) {
  const TRecordFile& listing = Record.Listing.File;
  const TRecordFile& summary = Record.Summary.File;
  // The printed texts are compared, not the parsed versions, so two different texts that both
  // parse to Unknown still count as a disagreement. A file that printed nothing cannot disagree.
  if (!listing.PrintedVersion.empty() && !summary.PrintedVersion.empty() &&
      listing.PrintedVersion != summary.PrintedVersion)
    return TExecutableVersion::Unknown;
  return listing.Version != TExecutableVersion::Unknown ? listing.Version : summary.Version;
}

}  // namespace zelvane::reader
