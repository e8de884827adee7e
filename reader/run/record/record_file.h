// What the listing (.lst) and the summary (.smy) of a run have in common as they are read: the
// executable each names, how far each got, and numbers kept as the model printed them. Neither
// file is needed to check a run, so neither ever stops the reading: a file that is missing, cut
// short or unreadable is handed back with what was found in it and a state that says so.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvane::reader {

// The executable that made the run, as its own banner prints it. It decides how the specified
// values were held (2.2 through GNUP and GNUU; 3.0 and 4.0 by substitution), which neither the
// input file nor the node file tells.
enum class TExecutableVersion { Unknown, Version22, Version30, Version40 };

// "2.2", "3.0", "4.0"; empty for Unknown.
std::string_view VersionName(TExecutableVersion Version);
// The version a banner prints ("3.0"); Unknown for any other text.
TExecutableVersion VersionFromText(std::string_view Text);

enum class TRecordState {
  // The file ends as a run that ended normally ends it.
  Complete,
  // The file ends with the model's error box: the run stopped on an error.
  StoppedOnError,
  // The file ends with neither: the run was killed or crashed, or the file was cut.
  CutShort,
  // The run has no such file, or it cannot be opened (Why says which).
  Missing,
  // Reading failed part-way (Why says where); what came before is kept.
  ReadFailed,
};

struct TRecordFile {
  std::string Path;  // empty when the run names no such file
  TRecordState State = TRecordState::Missing;
  // For Missing and ReadFailed: "run.lst: the file cannot be opened (No such file or
  // directory)", "run.lst, line 812: the file cannot be read (...)".
  std::string Why;
  int64_t Lines = 0;  // lines read
  TExecutableVersion Version = TExecutableVersion::Unknown;
  // The version as the banner prints it ("3.0", or one this reader does not know); empty
  // without a banner.
  std::string PrintedVersion;
};

// A real as the model printed it: its value, and its text, whose digits tell the precision a
// value compared with it can be held to. Kept in place, so that a table of them costs no
// allocation per row.
struct TPrintedValue {
  static constexpr std::size_t MaxLength = 26;

  double Value = 0.0;
  // The digits of the mantissa as printed, trailing zeros included: 14 for
  // "1.0044902000000E+03", 5 for "1.0000E-01".
  int32_t SignificantDigits = 0;

  std::string_view Text() const { return {Chars_.data(), Length_}; }
  // False when Text is longer than MaxLength (the value is then not kept).
  bool SetText(std::string_view Text);

 private:
  std::array<char, MaxLength> Chars_{};
  uint8_t Length_ = 0;
};

}  // namespace zelvane::reader
