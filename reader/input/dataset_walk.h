// The walk's footing: which dataset it is in, the next record, and the values a dataset
// needs, each failing with a message that names what was expected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/record_source.h"
#include "text/value_cursor.h"

namespace zelvane::reader {

class TDatasetWalk {
 public:
  explicit TDatasetWalk(TRecordSource& Source) : Source_(Source) {}

  TRecordSource& Source() { return Source_; }

  // From here on, errors name this dataset ("14B").
  void Begin(std::string_view Dataset) { Source_.SetDataset(Dataset); }

  // The next record; error (end of file) when the file ends.
  std::string_view Record();
  // Skips Count records of the current dataset.
  void SkipRecords(int Count);

  // The next value, which must be there and not null. Name says what it stands for.
  TValue Value(TValueCursor& Cursor, std::string_view Name);
  // The next value as an integer or real, strictly.
  int32_t Integer(TValueCursor& Cursor, std::string_view Name);
  double Real(TValueCursor& Cursor, std::string_view Name);
  // A value already read, as an integer or real, strictly.
  int32_t IntegerOf(const TValue& Value, std::string_view Name);
  double RealOf(const TValue& Value, std::string_view Name);
  // A value that must be there (null allowed) only to be counted.
  void Skip(TValueCursor& Cursor, std::string_view Name);

  [[noreturn]] void Fail(int32_t Code, std::string_view What) { Source_.Fail(Code, What); }
  // Fails for a value that is missing, null or an unclosed string where Name should stand.
  [[noreturn]] void FailAbsent(const TValue& Value, std::string_view Name);

 private:
  TRecordSource& Source_;
};

// "1 entry", "3 entries".
std::string Counted(int64_t Count, std::string_view Singular, std::string_view Plural);

// The value's word number Index (from 0) when its text is split on blanks; empty when it has
// fewer words.
std::string_view Word(std::string_view Text, int Index);

}  // namespace zelvane::reader
