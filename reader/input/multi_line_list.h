// A list that starts on a record and goes on over as many following lines as its count needs
// (the schedules' step and time lists, the 2.0 layout's observation nodes). Inside it a line
// is only more values: no comment lines, no @INSERT, and an empty line adds nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/dataset_walk.h"
#include "text/value_cursor.h"

namespace zelvane::reader {

class TMultiLineList {
 public:
  // Goes on from where Cursor stands in the list's first record.
  TMultiLineList(TDatasetWalk& walk, TValueCursor& cursor) : Walk_(walk), Cursor_(cursor) {}

  // The next value of the list; a null value counts as one. Name says what it stands for.
  TValue Next(std::string_view name) {
    TValue value;
    if (!Advance(value)) FailAt(value, name);
    return value;
  }
  int32_t Integer(std::string_view name) { return Walk_.IntegerOf(Next(name), name); }

  // Counts Count values without converting them; Count comes from the value CountName.
  void SkipValues(int32_t count, std::string_view countName, std::string_view valueName);
  // Up to Most further copies of the value given last that a repeat count stands for, taken at
  // once; returns how many.
  int64_t SkipRepeated(int64_t most) {
    return most <= 0 ? 0 : static_cast<int64_t>(Cursor_.SkipRepeated(static_cast<uint64_t>(most)));
  }

  // The next value as Next gives it; false, with Value telling why, when there is none:
  // Unclosed for an unclosed quoted string, End after a "/" or at the end of the file.
  bool Advance(TValue& value);
  // Fails for the value Advance could not give, which should have been Name.
  [[noreturn]] void FailAt(const TValue& value, std::string_view name);

 private:
  TDatasetWalk& Walk_;
  TValueCursor& Cursor_;
  bool EndOfFile_ = false;
};

// "time step 4 of NSLIST = 5"
std::string NumberedValue(std::string_view valueName, int64_t number, std::string_view countName,
                          int64_t count);

}  // namespace zelvane::reader
