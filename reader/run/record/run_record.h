// The run's own record: where its listing and summary are, and both read. The model writes
// them where the run's file list says (its LST and SMY lines), and without an SMY line the
// summary under the model's name in capitals with ".SMY", in the folder it ran in, which is
// the list's. A run given by its listing alone has its summary beside the listing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run/file_list.h"
#include "run/record/run_listing.h"
#include "run/record/run_summary.h"

namespace zelvane::reader {

struct TRecordFiles {
  std::optional<std::string> Listing;
  std::optional<std::string> Summary;
  // Why a file is not named, for the note that says so: "HALVO.FIL names no listing (no LST
  // line)".
  std::string ListingAbsent;
  std::string SummaryAbsent;
};

// The listing and the summary the model wrote for the run of List, whether they are there or
// not: ModelName (Dataset 2A's first word) names the summary of a list without an SMY line.
TRecordFiles RecordFilesOf(const TFileList& List, std::string_view ModelName);

// The summary beside a listing given without a file list: the listing's name with ".smy" in
// place of its extension, else ModelName in capitals with ".SMY", whichever is there first;
// none when neither is.
TRecordFiles RecordFilesBesideListing(const std::string& Listing, std::string_view ModelName);

struct TRunRecord {
  TListing Listing;
  TRunSummary Summary;
};

// Reads both files, each in one pass; a file not named is Missing, with Why from Files.
TRunRecord ReadRunRecord(const TRecordFiles& Files);

// The executable both files name, or the one file that names one; Unknown when neither does
// or they disagree (two runs' files side by side witness neither).
TExecutableVersion ExecutableVersionOf(const TRunRecord& Record);

}  // namespace zelvane::reader
