/*
 * Turns records and cursor values into checked text and numbers, and leaves through Fail, which
 * does not return, at the first one that does not fit. Integer and Real fetch the next value with
 * Value and hand it to IntegerOf and RealOf, which also serve callers that hold a value already.
 * The two helpers at the end, for counted nouns and for words, keep no state and need no walk.
 */
#include "input/dataset_walk.h"

#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {

std::string_view TDatasetWalk::Record() {
  std::string_view record;
  if (!Source_.TryNextRecord(record))
    Fail(codes::EndOfFile, ": the file ends before the dataset is complete");
  return record;
}

void TDatasetWalk::SkipRecords(int Count) {
  for (int i = 0; i < Count; ++i) Record();
}

// Callers come here only with a value they have already refused, so whatever is neither End nor
// Null is reported as an unclosed string.
void TDatasetWalk::FailAbsent(const TValue& Value, std::string_view Name) {
  if (Value.Kind == TValueKind::End)
    Fail(codes::BadValue, ": " + std::string(Name) + " is missing");
  if (Value.Kind == TValueKind::Null)
    Fail(codes::BadValue, ": " + std::string(Name) + " is a null value");
  Fail(codes::BadValue, ": the quoted string where " + std::string(Name) + " stands is not closed");
}

TValue TDatasetWalk::Value(TValueCursor& Cursor, std::string_view Name) {
  TValue value = Cursor.Next();
  if (!value.IsText()) FailAbsent(value, Name);
  return value;
}

// A null value still takes up its place in the record, so only a missing value or an unclosed
// string fails here.
void TDatasetWalk::Skip(TValueCursor& Cursor, std::string_view Name) {
  TValue value = Cursor.Next();
  if (value.Kind != TValueKind::Text && value.Kind != TValueKind::Null) FailAbsent(value, Name);
}

int32_t TDatasetWalk::Integer(TValueCursor& Cursor, std::string_view Name) {
  return IntegerOf(Value(Cursor, Name), Name);
}

double TDatasetWalk::Real(TValueCursor& Cursor, std::string_view Name) {
  return RealOf(Value(Cursor, Name), Name);
}

int32_t TDatasetWalk::IntegerOf(const TValue& Value, std::string_view Name) {
  if (!Value.IsText()) FailAbsent(Value, Name);
  int32_t number = 0;
  // A quoted value is refused without being parsed: '12' in quotes is not an integer, although its
  // digits would read as one.
  TNumberStatus status =
      Value.IsQuoted() ? TNumberStatus::NotANumber : ParseInteger(Value.Raw, number);
  if (status == TNumberStatus::NotANumber)
    Fail(codes::BadValue,
         ": " + std::string(Name) + " = " + Describe(Value) + " is not an integer");
  if (status == TNumberStatus::OutOfRange)
    Fail(codes::BadValue, ": " + std::string(Name) + " = " + Describe(Value) + " is out of range");
  return number;
}

double TDatasetWalk::RealOf(const TValue& Value, std::string_view Name) {
  if (!Value.IsText()) FailAbsent(Value, Name);
  double number = 0.0;
  TNumberStatus status =
      Value.IsQuoted() ? TNumberStatus::NotANumber : ParseReal(Value.Raw, number);
  if (status == TNumberStatus::NotANumber)
    Fail(codes::BadValue, ": " + std::string(Name) + " = " + Describe(Value) + " is not a number");
  if (status == TNumberStatus::OutOfRange)
    Fail(codes::BadValue, ": " + std::string(Name) + " = " + Describe(Value) + " is out of range");
  return number;
}

std::string Counted(int64_t Count, std::string_view Singular, std::string_view Plural) {
  return std::to_string(Count) + " " + std::string(Count == 1 ? Singular : Plural);
}

// The result is a view into Text, so Text must outlive it. Runs of blanks count as one separator:
// in "2D  REGULAR" with Index 1, the first pass finds 0 to 2, the second starts at 4 and, with no
// blank after it, ends at the text's size, 11.
std::string_view Word(std::string_view Text, int Index) {
  std::size_t pos = 0;
  for (int i = 0;; ++i) {
    pos = Text.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) return {};
    std::size_t end = Text.find(' ', pos);
    if (end == std::string_view::npos) end = Text.size();
    if (i == Index) return Text.substr(pos, end - pos);
    pos = end;
  }
}

}  // namespace zelvane::reader
