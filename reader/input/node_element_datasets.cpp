/*
 * Passes over the node and element records while checking their form. SkipNodesAndElements takes a
 * header and then its counted records, first for nodes and then for elements, and the order of the
 * calls is the order in the file. A plain record is accepted by a quick count of its values; one
 * that does not pass is read again through a cursor, which either accepts it or finds the exact
 * message.
 */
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

// What the loop and its messages need to know of one counted dataset. The views own nothing; they
// are filled from string literals.
struct TCountedRecords {
  std::string_view Dataset;
  std::string_view CountName;
  std::string_view RecordName;
  int32_t Count;
  int ValuesPerRecord;

  std::string Which(int32_t Number) const {
    return std::string(RecordName) + " record " + std::to_string(Number) + " of " +
           std::string(CountName) + " = " + std::to_string(Count);
  }
};

// Read is the number of complete records passed before the file ended, not the number of the one
// that is absent.
[[noreturn]] void FailEnd(TDatasetWalk& Walk, const TCountedRecords& Records, int32_t Read) {
  Walk.Fail(codes::EndOfFile, ": the file ends after " + std::to_string(Read) + " of " +
                                  std::string(Records.CountName) + " = " +
                                  std::to_string(Records.Count) + " " +
                                  std::string(Records.RecordName) + " records");
}

[[noreturn]] void FailNumber(TDatasetWalk& Walk, const TCountedRecords& Records, int32_t Number,
                             const TValue& First) {
  Walk.Fail(codes::BadValue, ": " + Records.Which(Number) + " starts with " + Describe(First) +
                                 ", not a " + std::string(Records.RecordName) + " number");
}

[[noreturn]] void FailShort(TDatasetWalk& Walk, const TCountedRecords& Records, int32_t Number,
                            int Values, const TValue& Value) {
  if (Value.Kind == TValueKind::Unclosed)
    Walk.Fail(codes::BadValue,
              ": " + Records.Which(Number) + " has a quoted string that is not closed");
  Walk.Fail(codes::BadValue, ": " + Records.Which(Number) + " has " + std::to_string(Values) +
                                 " of its " + std::to_string(Records.ValuesPerRecord) + " values");
}

void SkipCountedRecords(TDatasetWalk& Walk, const TCountedRecords& Records) {
  Walk.Begin(Records.Dataset);
  TRecordSource& source = Walk.Source();
  std::string_view record;
  for (int32_t i = 0; i < Records.Count; ++i) {
    if (!source.TryNextRecord(record)) FailEnd(Walk, Records, i);
    std::string_view number;
    // Extra values do not matter, only too few. The first value is tested for its form alone: it
    // is not compared with the record's position or with the count.
    if (CountBlankSeparatedValues(record, number) >= Records.ValuesPerRecord &&
        LooksLikeInteger(number))
      continue;
    // Records of other forms, and every record that fails, read value by value.
    TValueCursor cursor(record);
    TValue first = cursor.Next();
    if (!first.IsText() || first.IsQuoted() || !LooksLikeInteger(first.Raw))
      FailNumber(Walk, Records, i + 1, first);
    // k is the number of values taken so far, the first included: a node record that ends after II
    // NREG X fails at k = 3 with "3 of its 6 values". A null value counts as present.
    for (int k = 1; k < Records.ValuesPerRecord; ++k) {
      TValue value = cursor.Next();
      if (value.Kind == TValueKind::End || value.Kind == TValueKind::Unclosed)
        FailShort(Walk, Records, i + 1, k, value);
    }
  }
}

void CheckHeader(TDatasetWalk& Walk, std::string_view Dataset, std::string_view Keyword) {
  Walk.Begin(Dataset);
  TValueCursor cursor(Walk.Record());
  TValue first = cursor.Next();
  // Only the first word is compared, so a quoted string may hold more after the keyword.
  if (!first.IsText() || Word(Unquote(first), 0) != Keyword)
    Walk.Fail(codes::BadKeyword,
              ": the record starts with " + Describe(first) + ", not " + std::string(Keyword));
}

}  // namespace

// NN and NE must be the counts read earlier, since nothing here finds the end of the records by
// itself. A count of 0 takes no record, but its header is still required.
void SkipNodesAndElements(TDatasetWalk& Walk, int Dimensions, int32_t NN, int32_t NE) {
  CheckHeader(Walk, "14A", "NODE");
  SkipCountedRecords(Walk, {"14B", "NN", "node", NN, NodeValues});
  CheckHeader(Walk, "15A", "ELEMENT");
  SkipCountedRecords(
      Walk, {"15B", "NE", "element", NE, Dimensions == 3 ? ElementValues3D : ElementValues2D});
}

}  // namespace zelvane::reader
