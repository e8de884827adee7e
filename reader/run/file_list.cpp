/*
 * Reads a run's file list, the lines that give a type, a unit number and a file name, into a
 * TFileList, and answers questions about it. ReadFileList takes lines up to the first blank one,
 * has ReadEntry check each, and refuses a second entry of any type but BCS. TListLine gives both
 * the values of a line and the errors that name it. Names are kept as written; PathOf places them
 * relative to the list's own folder.
 */
#include "run/file_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "text/file_names.h"
#include "text/input_error.h"
#include "text/line_file.h"
#include "text/value_cursor.h"
#include "text/value_number.h"

namespace zelvane::reader {

namespace {

// The size must match the names given: a larger one would leave empty strings at the end, and an
// empty type would then count as known.
constexpr std::array<std::string_view, 14> KnownTypes = {"INP",  "ICS",  "LST",  "RST", "NOD",
                                                         "ELE",  "OBS",  "OBC",  "BCS", "BCOF",
                                                         "BCOS", "BCOP", "BCOU", "SMY"};

// Only BCS may stand more than once: a run may have any number of time-dependent files.
constexpr std::string_view RepeatableType = "BCS";

bool IsKnownType(std::string_view Type) {
  return std::find(KnownTypes.begin(), KnownTypes.end(), Type) != KnownTypes.end();
}

std::string KnownTypeList() {
  std::string list;
  for (std::string_view type : KnownTypes) {
    if (!list.empty()) list += ' ';
    list += type;
  }
  return list;
}

// The same blank line as in the other files of a run: spaces only, a tab is not blank.
bool IsBlank(std::string_view Line) {
  // An empty line is blank as well, since nothing in it differs from a space.
  return Line.find_first_not_of(' ') == std::string_view::npos;
}

// One line of the list, read value by value. Fail takes the line number from File_ at the time of
// the call, so an object must not be used after the next line has been read.
class TListLine {
 public:
  TListLine(const TLineFile& File, std::string_view Line) : File_(File), Cursor_(Line) {}

  [[noreturn]] void Fail(int32_t Code, std::string_view What) const {
    throw EInputError(Code, File_.Name() + ", line " + std::to_string(File_.LineNumber()) + ": " +
                                std::string(What));
  }

  // The next value, which must be there: Name says what it stands for.
  TValue Value(std::string_view Name) {
    // Null, unclosed and absent values each get their own message, so a caller always receives
    // text, quoted or not.
    TValue value = Cursor_.Next();
    if (value.IsText()) return value;
    std::string what(Name);
    if (value.Kind == TValueKind::Null) Fail(codes::BadValue, what + " is a null value");
    if (value.Kind == TValueKind::Unclosed)
      Fail(codes::BadValue, "the quoted string where " + what + " stands is not closed");
    // Unquoted, a name ends at its first "/": the modeller must quote it.
    if (Cursor_.EndedBySlash())
      Fail(codes::BadValue, what + " is missing: a '/' ends the line before it (quote a name " +
                                "that holds a blank, a comma or a '/')");
    Fail(codes::BadValue, what + " is missing");
  }

 private:
  const TLineFile& File_;
  TValueCursor Cursor_;
};

TFileListEntry ReadEntry(const TLineFile& File, std::string_view Line) {
  TListLine values(File, Line);
  // Tested on the raw line, before any value is taken, so that a comment line is not reported as
  // an unknown type.
  if (Line.starts_with('#'))
    values.Fail(codes::BadKeyword,
                "the line starts with '#': the file list has no comment lines (a '#' comment "
                "may only follow the file name)");

  TFileListEntry entry;
  entry.Line = File.LineNumber();
  const TValue type = values.Value("the file type");
  entry.Type = Unquote(type);
  if (!IsKnownType(entry.Type))
    values.Fail(codes::BadKeyword, "the file type " + Describe(type) + " is not one of " +
                                       KnownTypeList() + " (upper case)");

  const TValue unit = values.Value("the unit number");
  // Quotes rule a number out: '50' in quotes is reported as not an integer, although its text
  // would parse.
  const TNumberStatus status =
      unit.IsQuoted() ? TNumberStatus::NotANumber : ParseInteger(unit.Raw, entry.Unit);
  if (status == TNumberStatus::NotANumber)
    values.Fail(codes::BadValue, "the unit number " + Describe(unit) + " is not an integer");
  if (status == TNumberStatus::OutOfRange)
    values.Fail(codes::BadValue, "the unit number " + Describe(unit) + " is out of range");

  const TValue name = values.Value("the file name");
  entry.Name = Unquote(name);
  // A quoted string may be empty and still be a value, so this needs its own test.
  if (entry.Name.empty()) values.Fail(codes::BadValue, "the file name is empty");
  return entry;
}

}  // namespace

// Gives the first entry of the type, which for BCS may be one of several; BoundaryFiles gives them
// all. The pointer leads into Entries and is good only as long as that vector is neither changed
// nor destroyed.
const TFileListEntry* TFileList::Find(std::string_view Type) const {
  for (const TFileListEntry& entry : Entries)
    if (entry.Type == Type) return &entry;
  return nullptr;
}

// Keeps the order of the list. The pointers lead into Entries, with the same limit as the one from
// Find.
std::vector<const TFileListEntry*> TFileList::BoundaryFiles() const {
  std::vector<const TFileListEntry*> files;
  for (const TFileListEntry& entry : Entries)
    if (entry.Type == RepeatableType) files.push_back(&entry);
  return files;
}

std::string TFileList::PathOf(const TFileListEntry& Entry) const {
  return NameFrom(FolderOfName(Path), Entry.Name);
}

bool IsFileListName(std::string_view FileName) {
  constexpr std::string_view Extension = ".fil";
  // Without this test the subtraction below would wrap around for a short name, and substr would
  // throw.
  if (FileName.size() < Extension.size()) return false;
  const std::string_view end = FileName.substr(FileName.size() - Extension.size());
  // Only the name's letters are lowered, so Extension must stay in lower case: "RUN.FIL" matches.
  // The cast is needed because tolower is undefined for negative char values.
  return std::equal(end.begin(), end.end(), Extension.begin(), [](char A, char B) {
    return std::tolower(static_cast<unsigned char>(A)) == B;
  });
}

TFileList ReadFileList(const std::string& Path) {
  TLineFile file(Path);
  if (!file.IsOpen())
    throw EInputError(codes::CannotOpen,
                      file.Name() + ": the file cannot be opened (" + file.FailureReason() + ")");
  TFileList list;
  list.Path = Path;
  // The line on which each type other than BCS was given, to name it when it comes again.
  std::map<std::string, int64_t, std::less<>> firstLines;
  std::string_view line;
  // The model stops at the first blank line: whatever follows is no part of the run.
  while (file.NextLine(line) && !IsBlank(line)) {
    TFileListEntry entry = ReadEntry(file, line);
    if (entry.Type != RepeatableType) {
      const auto [first, isNew] = firstLines.emplace(entry.Type, entry.Line);
      if (!isNew)
        TListLine(file, line)
            .Fail(codes::BadKeyword,
                  "the file type '" + entry.Type + "' is given a second time (first " + "on line " +
                      std::to_string(first->second) + "); only BCS may be given more than once");
    }
    list.Entries.push_back(std::move(entry));
  }
  // A failed read also ends the loop, so without this test a list cut short would pass as
  // complete. The number is one more than the last line read, since the failure lies after it.
  if (file.ReadFailed())
    throw EInputError(codes::CannotOpen,
                      file.Name() + ", line " + std::to_string(file.LineNumber() + 1) +
                          ": the file cannot be read (" + file.FailureReason() + ")");
  return list;
}

}  // namespace zelvane::reader
