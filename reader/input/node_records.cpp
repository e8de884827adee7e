#include "input/node_records.h"

#include <string>

#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {

int32_t ListNodeNumber(TDatasetWalk& walk, TValueCursor& cursor, int64_t entries) {
  const TValue first = cursor.Next();
  int32_t number = 0;
  if (first.IsText() && !first.IsQuoted() && ParseInteger(first.Raw, number) == TNumberStatus::Ok)
    return number;
  walk.Fail(codes::BadValue, ": " + Describe(first) + " stands where a node number or the 0 " +
                                 "that ends the list should stand (after " +
                                 Counted(entries, "entry", "entries") + ")");
}

double ListNodeValue(TDatasetWalk& walk, TValueCursor& cursor, std::string_view name,
                     int32_t node) {
  const TValue value = cursor.Next();
  double number = 0.0;
  if (value.IsText() && !value.IsQuoted() && ParseReal(value.Raw, number) == TNumberStatus::Ok)
    return number;
  return walk.RealOf(value, std::string(name) + " of node " + std::to_string(node));
}

}  // namespace zelvane::reader
