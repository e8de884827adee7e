#include "input/multi_line_list.h"

#include "text/input_error.h"

namespace zelvane::reader {

bool TMultiLineList::Advance(TValue& value) {
  for (;;) {
    value = Cursor_.Next();
    if (value.Kind == TValueKind::Text || value.Kind == TValueKind::Null) return true;
    if (value.Kind == TValueKind::Unclosed || Cursor_.EndedBySlash()) return false;
    std::string_view line;
    if (!Walk_.Source().TryNextListLine(line)) {
      EndOfFile_ = true;
      return false;
    }
    Cursor_.Continue(line);
  }
}

void TMultiLineList::FailAt(const TValue& value, std::string_view name) {
  if (value.Kind == TValueKind::Unclosed) Walk_.FailAbsent(value, name);
  if (EndOfFile_)
    Walk_.Fail(codes::EndOfFile, ": the file ends inside the list, before " + std::string(name));
  Walk_.Fail(codes::BadValue, ": a '/' ends the list before " + std::string(name));
}

void TMultiLineList::SkipValues(int32_t count, std::string_view countName,
                                std::string_view valueName) {
  if (count < 0)
    Walk_.Fail(codes::BadValue,
               ": " + std::string(countName) + " = " + std::to_string(count) + " is negative");
  TValue value;
  for (int64_t k = 1; k <= count;) {
    if (!Advance(value)) FailAt(value, NumberedValue(valueName, k, countName, count));
    k += 1 + SkipRepeated(count - k);
  }
}

std::string NumberedValue(std::string_view valueName, int64_t number, std::string_view countName,
                          int64_t count) {
  return std::string(valueName) + " " + std::to_string(number) + " of " + std::string(countName) +
         " = " + std::to_string(count);
}

}  // namespace zelvane::reader
