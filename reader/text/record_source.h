// The records of an input file in order: comment lines and blank lines left out, @INSERT
// lines replaced by the records of the file they name, found relative to a folder given
// (never the working directory). Errors name the file and line of the
// record read last and the dataset the walk is in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/line_file.h"

namespace zelvane::reader {

class TRecordSource {
 public:
  // Files inserted into inserted files: the input file is level 0.
  static constexpr std::size_t MaxInsertDepth = 20;

  explicit TRecordSource(std::size_t BufferSize = TLineFile::DefaultBufferSize)
      : BufferSize_(BufferSize) {}

  // Opens the input file; EInputError (cannot open) when it cannot be. The names of @INSERT
  // lines, in it and in the files it inserts, are taken relative to InsertFolder (the model
  // takes them relative to its working folder, the input file's during a check); empty: as
  // they stand.
  void Open(const std::string& FileName, const std::string& InsertFolder);
  // The same for a file opened already, which must be open: a caller that says in its own words
  // why a file cannot be opened opens it only once.
  void Open(std::unique_ptr<TLineFile> File, const std::string& InsertFolder);
  // The bare name of the file opened, as messages name it.
  const std::string& Name() const { return Files_.front()->Name(); }

  // The next record; false at the end of the input file.
  bool TryNextRecord(std::string_view& Record) {
    for (;;) {
      std::string_view line;
      if (!Current_->NextLine(line)) {
        if (!LeaveFinishedFile()) return false;
        continue;
      }
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == ' ' && IsBlank(line)) continue;
      if (line[0] == '@' && line.starts_with("@INSERT")) {
        Insert(line.substr(7));
        continue;
      }
      Record = line;
      return true;
    }
  }

  // The next line of the file the last record came from, as it stands: a multi-line list
  // goes on there. False at that file's end.
  bool TryNextListLine(std::string_view& Line);

  // The dataset that errors name from now on ("14B").
  void SetDataset(std::string_view Dataset) { Dataset_ = Dataset; }
  // The word before the dataset in errors: "Dataset " in an input file; the other files of a
  // run name their own ("BCS Dataset ").
  void SetDatasetPrefix(std::string_view Prefix) { DatasetPrefix_ = Prefix; }
  std::string_view Dataset() const { return Dataset_; }
  // "<file>, line <n>" of the line read last, as errors start: for a place kept until later.
  std::string Where() const {
    return Current_->Name() + ", line " +
           std::to_string(std::max<int64_t>(Current_->LineNumber(), 1));
  }

  // Ends the reading: "<file>, line <n>: <prefix><dataset><What>" at the line read last.
  [[noreturn]] void Fail(int32_t Code, std::string_view What) const;

 private:
  static bool IsBlank(std::string_view Line) {
    return Line.find_first_not_of(' ') == std::string_view::npos;
  }
  // Closes a finished inserted file; false when the input file itself has ended.
  bool LeaveFinishedFile();
  // Opens the file an @INSERT line names, after the "@INSERT".
  void Insert(std::string_view Rest);

  std::size_t BufferSize_;
  std::string InsertFolder_;
  std::vector<std::unique_ptr<TLineFile>> Files_;
  TLineFile* Current_ = nullptr;
  std::string_view Dataset_;
  std::string_view DatasetPrefix_ = "Dataset ";
};

}  // namespace zelvane::reader
