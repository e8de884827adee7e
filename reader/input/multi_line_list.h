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
  TMultiLineList(TDatasetWalk& Walk, TValueCursor& Cursor) : Walk_(Walk), Cursor_(Cursor) {}

  // The next value of the list; a null value counts as one. Name says what it stands for.
  TValue Next(std::string_view Name) {
    TValue value;
    if (!Advance(value)) FailAt(value, Name);
    return value;
  }
  int32_t Integer(std::string_view Name) { return Walk_.IntegerOf(Next(Name), Name); }

  // Counts Count values without converting them; Count comes from the value CountName.
  void SkipValues(int32_t Count, std::string_view CountName, std::string_view ValueName);
  // Up to Most further copies of the value given last that a repeat count stands for, taken at
  // once; returns how many.
  int64_t SkipRepeated(int64_t Most) {
    return Most <= 0 ? 0 : static_cast<int64_t>(Cursor_.SkipRepeated(static_cast<uint64_t>(Most)));
  }

  // The next value as Next gives it; false, with Value telling why, when there is none:
  // Unclosed for an unclosed quoted string, End after a "/" or at the end of the file.
  bool Advance(TValue& Value);
  // Fails for the value Advance could not give, which should have been Name.
  [[noreturn]] void FailAt(const TValue& Value, std::string_view Name);

 private:
  TDatasetWalk& Walk_;
  TValueCursor& Cursor_;
  bool EndOfFile_ = false;
};

// "time step 4 of NSLIST = 5"
std::string NumberedValue(std::string_view ValueName, int64_t Number, std::string_view CountName,
                          int64_t Count);

}  // namespace zelvane::reader
