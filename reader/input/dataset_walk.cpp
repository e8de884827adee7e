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

void TDatasetWalk::FailAbsent(const TValue& value, std::string_view name) {
  if (value.Kind == TValueKind::End)
    Fail(codes::BadValue, ": " + std::string(name) + " is missing");
  if (value.Kind == TValueKind::Null)
    Fail(codes::BadValue, ": " + std::string(name) + " is a null value");
  Fail(codes::BadValue, ": the quoted string where " + std::string(name) + " stands is not closed");
}

TValue TDatasetWalk::Value(TValueCursor& cursor, std::string_view name) {
  TValue value = cursor.Next();
  if (!value.IsText()) FailAbsent(value, name);
  return value;
}

void TDatasetWalk::Skip(TValueCursor& cursor, std::string_view name) {
  TValue value = cursor.Next();
  if (value.Kind != TValueKind::Text && value.Kind != TValueKind::Null) FailAbsent(value, name);
}

int32_t TDatasetWalk::Integer(TValueCursor& cursor, std::string_view name) {
  return IntegerOf(Value(cursor, name), name);
}

double TDatasetWalk::Real(TValueCursor& cursor, std::string_view name) {
  return RealOf(Value(cursor, name), name);
}

int32_t TDatasetWalk::IntegerOf(const TValue& value, std::string_view name) {
  if (!value.IsText()) FailAbsent(value, name);
  int32_t number = 0;
  TNumberStatus status =
      value.IsQuoted() ? TNumberStatus::NotANumber : ParseInteger(value.Raw, number);
  if (status == TNumberStatus::NotANumber)
    Fail(codes::BadValue,
         ": " + std::string(name) + " = " + Describe(value) + " is not an integer");
  if (status == TNumberStatus::OutOfRange)
    Fail(codes::BadValue, ": " + std::string(name) + " = " + Describe(value) + " is out of range");
  return number;
}

double TDatasetWalk::RealOf(const TValue& value, std::string_view name) {
  if (!value.IsText()) FailAbsent(value, name);
  double number = 0.0;
  TNumberStatus status =
      value.IsQuoted() ? TNumberStatus::NotANumber : ParseReal(value.Raw, number);
  if (status == TNumberStatus::NotANumber)
    Fail(codes::BadValue, ": " + std::string(name) + " = " + Describe(value) + " is not a number");
  if (status == TNumberStatus::OutOfRange)
    Fail(codes::BadValue, ": " + std::string(name) + " = " + Describe(value) + " is out of range");
  return number;
}

std::string Counted(int64_t count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

std::string_view Word(std::string_view text, int index) {
  std::size_t pos = 0;
  for (int i = 0;; ++i) {
    pos = text.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) return {};
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    if (i == index) return text.substr(pos, end - pos);
    pos = end;
  }
}

}  // namespace zelvane::reader
