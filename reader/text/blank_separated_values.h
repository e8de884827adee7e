// Counting the values of a record that holds nothing but unquoted values separated by
// blanks, as the model's node and element records nearly always do, sixteen bytes at a time.
// An input file of a large mesh is mostly such records, and reading them value by value
// would take longer than the rest of the input file. Any other record is for TValueCursor,
// which reads every form; for the records counted here it finds the same values.
#pragma once

#include <string_view>

namespace zelvane::reader {

// The number of values in Record and its first value in First, when the record has no tab,
// comma, slash, quote or asterisk; -1 otherwise (First is then left as it was).
int CountBlankSeparatedValues(std::string_view Record, std::string_view& First);

}  // namespace zelvane::reader
