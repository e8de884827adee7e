// The records of a node list (the input file's Datasets 17 to 20, the blocks of a
// time-dependent boundary file): a node number first, 0 ending the list, then the node's
// values.
#pragma once

#include <cstdint>
#include <string_view>

#include "input/dataset_walk.h"
#include "text/value_cursor.h"

namespace zelvane::reader {

// The node number that starts a record; 0 ends the list. Entries: how many came before, for
// the message.
int32_t ListNodeNumber(TDatasetWalk& Walk, TValueCursor& Cursor, int64_t Entries);

// A value of a node (PBC, UBC), named in a message only when it is wrong.
double ListNodeValue(TDatasetWalk& Walk, TValueCursor& Cursor, std::string_view Name,
                     int32_t Node);

}  // namespace zelvane::reader
