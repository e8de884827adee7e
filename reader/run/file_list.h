// The run's file list: one line per file, "TYPE UNIT NAME", which the model reads first to
// find every other file of the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::reader {

struct TFileListEntry {
  std::string Type;  // INP, ICS, NOD, BCS, ...
  int32_t Unit = 0;
  std::string Name;  // as written, relative to the list's folder unless absolute
  int64_t Line = 0;  // 1-based line of the list
};

struct TFileList {
  std::string Path;  // as it was opened
  // In the list's order, up to the first line made only of blanks.
  std::vector<TFileListEntry> Entries;

  // The entry of Type (INP, ICS, NOD, ...), or null when the list has none.
  const TFileListEntry* Find(std::string_view Type) const;
  // Every BCS entry, in the list's order.
  std::vector<const TFileListEntry*> BoundaryFiles() const;
  // Where the entry's file is: its name taken relative to the folder that holds the list.
  std::string PathOf(const TFileListEntry& Entry) const;
};

// A name that ends in ".fil", in any letter case.
bool IsFileListName(std::string_view FileName);

// Reads the file list at Path. Throws EInputError with "<list name>, line <n>: <what is
// wrong>" for a line that starts with "#", an unknown type, a missing value, a type other than
// BCS given twice; and "<list name>: the file cannot be opened (<reason>)" when it cannot be
// opened.
TFileList ReadFileList(const std::string& Path);

}  // namespace zelvane::reader
