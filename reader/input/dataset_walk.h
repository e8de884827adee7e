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
  explicit TDatasetWalk(TRecordSource& source) : Source_(source) {}

  TRecordSource& Source() { return Source_; }

  // From here on, errors name this dataset ("14B").
  void Begin(std::string_view dataset) { Source_.SetDataset(dataset); }

  // The next record; error (end of file) when the file ends.
  std::string_view Record();
  // Skips Count records of the current dataset.
  void SkipRecords(int Count);

  // The next value, which must be there and not null. Name says what it stands for.
  TValue Value(TValueCursor& cursor, std::string_view name);
  // The next value as an integer or real, strictly.
  int32_t Integer(TValueCursor& cursor, std::string_view name);
  double Real(TValueCursor& cursor, std::string_view name);
  // A value already read, as an integer or real, strictly.
  int32_t IntegerOf(const TValue& value, std::string_view name);
  double RealOf(const TValue& value, std::string_view name);
  // A value that must be there (null allowed) only to be counted.
  void Skip(TValueCursor& cursor, std::string_view name);

  [[noreturn]] void Fail(int32_t code, std::string_view what) { Source_.Fail(code, what); }
  // Fails for a value that is missing, null or an unclosed string where Name should stand.
  [[noreturn]] void FailAbsent(const TValue& value, std::string_view name);

 private:
  TRecordSource& Source_;
};

// "1 entry", "3 entries".
std::string Counted(int64_t count, std::string_view singular, std::string_view plural);

// The value's word number Index (from 0) when its text is split on blanks; empty when it has
// fewer words.
std::string_view Word(std::string_view text, int index);

}  // namespace zelvane::reader
