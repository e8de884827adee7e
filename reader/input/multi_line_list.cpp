/*
 * Walks a list that may run over several lines. Advance takes values from the caller's cursor and
 * feeds it the next line when one is used up; FailAt words the reason Advance stopped, so it
 * belongs right after an Advance that returned false. SkipValues combines the two.
 */
#include "input/multi_line_list.h"

#include "text/input_error.h"

namespace zelvane::reader {

bool TMultiLineList::Advance(TValue& Value) {
  for (;;) {
    Value = Cursor_.Next();
    if (Value.Kind == TValueKind::Text || Value.Kind == TValueKind::Null) return true;
    if (Value.Kind == TValueKind::Unclosed || Cursor_.EndedBySlash()) return false;
    std::string_view line;
    if (!Walk_.Source().TryNextListLine(line)) {
      EndOfFile_ = true;
      return false;
    }
    Cursor_.Continue(line);
  }
}

void TMultiLineList::FailAt(const TValue& Value, std::string_view Name) {
  if (Value.Kind == TValueKind::Unclosed) Walk_.FailAbsent(Value, Name);
  if (EndOfFile_)
    Walk_.Fail(codes::EndOfFile, ": the file ends inside the list, before " + std::string(Name));
  Walk_.Fail(codes::BadValue, ": a '/' ends the list before " + std::string(Name));
}

void TMultiLineList::SkipValues(int32_t Count, std::string_view CountName,
                                std::string_view ValueName) {
  if (Count < 0)
    Walk_.Fail(codes::BadValue,
               ": " + std::string(CountName) + " = " + std::to_string(Count) + " is negative");
  TValue value;
  // 64 bits, so that stepping past the largest Count cannot overflow.
  for (int64_t k = 1; k <= Count;) {
    if (!Advance(value)) FailAt(value, NumberedValue(ValueName, k, CountName, Count));
    // One value plus its repeated copies, at most those still due: with Count = 5, a first value
    // 3*10 moves k from 1 to 4.
    k += 1 + SkipRepeated(Count - k);
  }
}

std::string NumberedValue(std::string_view ValueName, int64_t Number, std::string_view CountName,
                          int64_t Count) {
  return std::string(ValueName) + " " + std::to_string(Number) + " of " + std::string(CountName) +
         " = " + std::to_string(Count);
}

}  // namespace zelvane::reader
