/*
 * Reads the parts of a node list record: ListNodeNumber the integer in front, ListNodeValue a real
 * after it. The caller keeps the cursor and stops at 0.
 */
#include "input/node_records.h"

#include <string>

#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {

int32_t ListNodeNumber(TDatasetWalk& Walk, TValueCursor& Cursor, int64_t Entries) {
  const TValue first = Cursor.Next();
  int32_t number = 0;
  if (first.IsText() && !first.IsQuoted() && ParseInteger(first.Raw, number) == TNumberStatus::Ok)
    return number;
  Walk.Fail(codes::BadValue, ": " + Describe(first) + " stands where a node number or the 0 " +
                                 "that ends the list should stand (after " +
                                 Counted(Entries, "entry", "entries") + ")");
}

double ListNodeValue(TDatasetWalk& Walk, TValueCursor& Cursor, std::string_view Name,
                     int32_t Node) {
  const TValue value = Cursor.Next();
  double number = 0.0;
  if (value.IsText() && !value.IsQuoted() && ParseReal(value.Raw, number) == TNumberStatus::Ok)
    return number;
  // RealOf gets what the direct parse refused. The name is put together only here, which spares
  // every good value a string.
  return Walk.RealOf(value, std::string(Name) + " of node " + std::to_string(Node));
}

}  // namespace zelvane::reader
