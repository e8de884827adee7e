// The values of one record, read one at a time from the record's text without copying it:
// separators, quoted strings, null values, repeat counts "r*c" and the "/" that ends a record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvane::reader {

enum class TValueKind : uint8_t {
  End,       // no more values in the record (its end or a "/")
  Null,      // an empty place: ",,", a leading comma, or "r*" alone
  Text,      // a value; Raw holds it without its quotes
  Unclosed,  // a quoted string that the line ends inside
};

struct TValue {
  TValueKind Kind = TValueKind::End;
  // The quote character that enclosed the value, 0 for an unquoted value.
  char Quote = 0;
  // Raw still holds doubled quotes; Unquote makes them single.
  bool DoubledQuotes = false;
  std::string_view Raw;

  bool IsText() const { return Kind == TValueKind::Text; }
  bool IsQuoted() const { return Quote != 0; }
};

// The value as the modeller meant it: doubled quotes inside a quoted string made single.
std::string Unquote(const TValue& Value);
// How a value appears in a message: 'text', "a null value" or "nothing".
std::string Describe(const TValue& Value);
// True for the value "-" that ends a variable-length record group.
inline bool IsDash(const TValue& Value) { return Value.IsText() && Value.Raw == "-"; }

class TValueCursor {
 public:
  explicit TValueCursor(std::string_view Record)
      : P_(Record.data()), E_(Record.data() + Record.size()) {}

  TValue Next() {
    if (Repeat_ != 0) {
      --Repeat_;
      return Repeated_;
    }
    for (;;) {
      while (P_ != E_ && (*P_ == ' ' || *P_ == '\t')) ++P_;
      if (P_ == E_) return {};
      if (*P_ == '/') {
        EndedBySlash_ = true;
        E_ = P_;
        return {};
      }
      if (*P_ != ',') break;
      ++P_;
      if (ExpectValue_) return NullValue();
      ExpectValue_ = true;
    }
    ExpectValue_ = false;
    if (IsDigit(*P_)) return DigitsFirst();
    return Scan(P_);
  }

  // Takes up to Most of the copies that a repeat count ("r*c") still owes of the value Next
  // gave last, all at once; returns how many it took. "2147483647*0" is a short text for a
  // great many values, and a reader that wants them only counted need not take them singly.
  uint64_t SkipRepeated(uint64_t Most) {
    const uint64_t taken = Repeat_ < Most ? Repeat_ : Most;
    Repeat_ -= taken;
    return taken;
  }

  // True when a "/" ended the record: the values after it are missing, not on the next line.
  bool EndedBySlash() const { return EndedBySlash_; }

  // Goes on with the next line of a multi-line list. The line end between them separates
  // values as a blank does.
  void Continue(std::string_view Line) {
    P_ = Line.data();
    E_ = Line.data() + Line.size();
  }

 private:
  static bool IsDigit(char C) { return C >= '0' && C <= '9'; }
  static bool IsSeparator(char C) { return C == ' ' || C == '\t' || C == ',' || C == '/'; }
  static TValue NullValue() { return {TValueKind::Null, 0, false, {}}; }

  // A value that starts with a digit may be a repeat count "r*".
  TValue DigitsFirst() {
    const char* start = P_;
    const char* q = P_;
    uint64_t count = 0;
    constexpr uint64_t Saturated = uint64_t{1} << 62;
    while (q != E_ && IsDigit(*q)) {
      count = count >= Saturated ? Saturated : count * 10 + static_cast<uint64_t>(*q - '0');
      ++q;
    }
    if (q == E_ || *q != '*' || count == 0) {
      P_ = q;
      return Scan(start);
    }
    P_ = q + 1;
    TValue value = (P_ == E_ || IsSeparator(*P_)) ? NullValue() : Scan(P_);
    Repeat_ = count - 1;
    Repeated_ = value;
    return value;
  }

  // The value that starts at Start; P_ is at or after Start, inside an unquoted value.
  TValue Scan(const char* Start) {
    if (P_ == Start && (*P_ == '\'' || *P_ == '"')) return ScanQuoted();
    while (P_ != E_ && !IsSeparator(*P_)) ++P_;
    return {TValueKind::Text, 0, false, std::string_view(Start, static_cast<size_t>(P_ - Start))};
  }

  TValue ScanQuoted();

  const char* P_;
  const char* E_;
  uint64_t Repeat_ = 0;
  TValue Repeated_;
  // A comma now stands after an empty place: at the record's start or after another comma.
  bool ExpectValue_ = true;
  bool EndedBySlash_ = false;
};

}  // namespace zelvane::reader
