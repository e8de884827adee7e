/*
 * Scans quoted strings for the cursor and turns values into text. The scan only notes that doubled
 * quotes occur and leaves them in Raw, a view of the record; Unquote makes the shortened copy.
 */
#include "text/value_cursor.h"

#include <cstring>

namespace zelvane::reader {

// P_ must stand on the opening quote. In '''' the second and third quotes are a pair, the fourth
// closes, and Raw holds the pair.
TValue TValueCursor::ScanQuoted() {
  const char quote = *P_;
  const char* start = ++P_;
  bool doubled = false;
  for (;;) {
    const void* found = std::memchr(P_, quote, static_cast<size_t>(E_ - P_));
    if (found == nullptr) {
      P_ = E_;
      return {TValueKind::Unclosed, quote, doubled,
              std::string_view(start, static_cast<size_t>(E_ - start))};
    }
    const char* q = static_cast<const char*>(found);
    if (q + 1 != E_ && q[1] == quote) {
      doubled = true;
      P_ = q + 2;
      continue;
    }
    P_ = q + 1;
    return {TValueKind::Text, quote, doubled,
            std::string_view(start, static_cast<size_t>(q - start))};
  }
}

std::string Unquote(const TValue& Value) {
  if (!Value.DoubledQuotes) return std::string(Value.Raw);
  std::string text;
  text.reserve(Value.Raw.size());
  for (size_t i = 0; i < Value.Raw.size(); ++i) {
    text.push_back(Value.Raw[i]);
    // Only the enclosing quote character is halved: a''b in single quotes gives a'b.
    if (Value.Raw[i] == Value.Quote && i + 1 < Value.Raw.size() && Value.Raw[i + 1] == Value.Quote)
      ++i;
  }
  return text;
}

std::string Describe(const TValue& Value) {
  switch (Value.Kind) {
    case TValueKind::End:
      return "nothing";
    case TValueKind::Null:
      return "a null value";
    case TValueKind::Text:
    case TValueKind::Unclosed:
      break;
  }
  std::string text(1, '\'');
  text += Unquote(Value);
  text += '\'';
  return text;
}

}  // namespace zelvane::reader
