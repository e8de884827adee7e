#include "input/node_element_datasets.h"

#include <string>

#include "text/blank_separated_values.h"
#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {

namespace {

// Values of a node record: II NREG X Y Z POR.
constexpr int NodeValues = 6;
// Values of an element record: L LREG and the permeabilities, angles and dispersivities.
constexpr int ElementValues2D = 9;
constexpr int ElementValues3D = 14;

struct TCountedRecords {
  std::string_view Dataset;
  std::string_view CountName;
  std::string_view RecordName;
  int32_t Count;
  int ValuesPerRecord;

  std::string Which(int32_t number) const {
    return std::string(RecordName) + " record " + std::to_string(number) + " of " +
           std::string(CountName) + " = " + std::to_string(Count);
  }
};

[[noreturn]] void FailEnd(TDatasetWalk& walk, const TCountedRecords& records, int32_t read) {
  walk.Fail(codes::EndOfFile, ": the file ends after " + std::to_string(read) + " of " +
                                  std::string(records.CountName) + " = " +
                                  std::to_string(records.Count) + " " +
                                  std::string(records.RecordName) + " records");
}

[[noreturn]] void FailNumber(TDatasetWalk& walk, const TCountedRecords& records, int32_t number,
                             const TValue& first) {
  walk.Fail(codes::BadValue, ": " + records.Which(number) + " starts with " + Describe(first) +
                                 ", not a " + std::string(records.RecordName) + " number");
}

[[noreturn]] void FailShort(TDatasetWalk& walk, const TCountedRecords& records, int32_t number,
                            int values, const TValue& value) {
  if (value.Kind == TValueKind::Unclosed)
    walk.Fail(codes::BadValue,
              ": " + records.Which(number) + " has a quoted string that is not closed");
  walk.Fail(codes::BadValue, ": " + records.Which(number) + " has " + std::to_string(values) +
                                 " of its " + std::to_string(records.ValuesPerRecord) + " values");
}

void SkipCountedRecords(TDatasetWalk& walk, const TCountedRecords& records) {
  walk.Begin(records.Dataset);
  TRecordSource& source = walk.Source();
  std::string_view record;
  for (int32_t i = 0; i < records.Count; ++i) {
    if (!source.TryNextRecord(record)) FailEnd(walk, records, i);
    std::string_view number;
    if (CountBlankSeparatedValues(record, number) >= records.ValuesPerRecord &&
        LooksLikeInteger(number))
      continue;
    // Records of other forms, and every record that fails, read value by value.
    TValueCursor cursor(record);
    TValue first = cursor.Next();
    if (!first.IsText() || first.IsQuoted() || !LooksLikeInteger(first.Raw))
      FailNumber(walk, records, i + 1, first);
    for (int k = 1; k < records.ValuesPerRecord; ++k) {
      TValue value = cursor.Next();
      if (value.Kind == TValueKind::End || value.Kind == TValueKind::Unclosed)
        FailShort(walk, records, i + 1, k, value);
    }
  }
}

void CheckHeader(TDatasetWalk& walk, std::string_view dataset, std::string_view keyword) {
  walk.Begin(dataset);
  TValueCursor cursor(walk.Record());
  TValue first = cursor.Next();
  if (!first.IsText() || Word(Unquote(first), 0) != keyword)
    walk.Fail(codes::BadKeyword,
              ": the record starts with " + Describe(first) + ", not " + std::string(keyword));
}

}  // namespace

void SkipNodesAndElements(TDatasetWalk& walk, int dimensions, int32_t nn, int32_t ne) {
  CheckHeader(walk, "14A", "NODE");
  SkipCountedRecords(walk, {"14B", "NN", "node", nn, NodeValues});
  CheckHeader(walk, "15A", "ELEMENT");
  SkipCountedRecords(
      walk, {"15B", "NE", "element", ne, dimensions == 3 ? ElementValues3D : ElementValues2D});
}

}  // namespace zelvane::reader
