/*
 * Keeps a stack of open files, with the input file at the bottom and the innermost inserted file
 * on top, where lines are read. An @INSERT line pushes a file and the end of an inserted file pops
 * it, so reading goes on after the @INSERT line in the file below. Open must come before any
 * reading, because the reading methods use Current_, the top of the stack, unchecked.
 */
#include "text/record_source.h"

#include <algorithm>

#include "text/file_names.h"
#include "text/input_error.h"
#include "text/value_cursor.h"

namespace zelvane::reader {

void TRecordSource::Open(const std::string& FileName, const std::string& InsertFolder) {
  Files_.clear();
  Current_ = nullptr;
  if (FileName.empty()) throw EInputError(codes::CannotOpen, "no input file name was given");
  auto file = std::make_unique<TLineFile>(FileName, BufferSize_);
  if (!file->IsOpen())
    throw EInputError(codes::CannotOpen,
                      file->Name() + ": the file cannot be opened (" + file->FailureReason() + ")");
  Open(std::move(file), InsertFolder);
}

void TRecordSource::Open(std::unique_ptr<TLineFile> File, const std::string& InsertFolder) {
  Files_.clear();
  InsertFolder_ = InsertFolder;
  Current_ = File.get();
  Files_.push_back(std::move(File));
}

// A list never runs on into another file: at the end of an inserted file this gives false and
// leaves the file on the stack, for the next record read to pop.
bool TRecordSource::TryNextListLine(std::string_view& Line) {
  if (Current_->NextLine(Line)) return true;
  if (Current_->ReadFailed())
    Fail(codes::CannotOpen, ": the file cannot be read (" + Current_->FailureReason() + ")");
  return false;
}

bool TRecordSource::LeaveFinishedFile() {
  if (Current_->ReadFailed())
    Fail(codes::CannotOpen, ": the file cannot be read (" + Current_->FailureReason() + ")");
  if (Files_.size() == 1) return false;
  Files_.pop_back();
  Current_ = Files_.back().get();
  return true;
}

void TRecordSource::Insert(std::string_view Rest) {
  TValueCursor cursor(Rest);
  TValue unit = cursor.Next();
  TValue name = cursor.Next();
  // The unit number is the model's business; only the file name matters here.
  if (unit.Kind == TValueKind::End || !name.IsText() || name.Raw.empty())
    Fail(codes::BadValue, ": @INSERT is not followed by a unit number and a file name");
  // Messages name the file as the line writes it.
  std::string fileName = Unquote(name);

  auto file = std::make_unique<TLineFile>(NameFrom(InsertFolder_, fileName), BufferSize_);
  if (!file->IsOpen())
    Fail(codes::CannotOpen,
         ": @INSERT file '" + fileName + "' cannot be opened (" + file->FailureReason() + ")");
  // Only files still on the stack count, so one file may be inserted twice in succession.
  for (const auto& open : Files_) {
    if (SameFile(open->Path(), file->Path()))
      Fail(codes::InsertNesting, ": @INSERT file '" + fileName +
                                     "' is still open: a file may not insert itself or a file "
                                     "that inserts it");
  }
  // The size includes the input file: with 20 inserted files open it is 21, and another is
  // refused.
  if (Files_.size() > MaxInsertDepth)
    Fail(codes::InsertNesting, ": @INSERT file '" + fileName + "' would nest inserted files " +
                                   "more than " + std::to_string(MaxInsertDepth) + " deep");
  // Current_ moves only after the checks, so their errors name the line that holds the @INSERT.
  Current_ = file.get();
  Files_.push_back(std::move(file));
}

void TRecordSource::Fail(int32_t Code, std::string_view What) const {
  std::string message;
  if (Current_ != nullptr) {
    message = Current_->Name() + ", line " +
              std::to_string(std::max<int64_t>(Current_->LineNumber(), 1)) + ": ";
  }
  message += DatasetPrefix_;
  message += Dataset_;
  message += What;
  throw EInputError(Code, message);
}

}  // namespace zelvane::reader
