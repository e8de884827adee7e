/*
 * Maps executable versions to and from their printed text, and copies a printed number's
 * characters into the value's own fixed array.
 */
#include "run/record/record_file.h"

#include <algorithm>

namespace zelvane::reader {

std::string_view VersionName(TExecutableVersion Version) {
  switch (Version) {
    case TExecutableVersion::Version22: return "2.2";
    case TExecutableVersion::Version30: return "3.0";
    case TExecutableVersion::Version40: return "4.0";
    case TExecutableVersion::Unknown: break;
  }
  return {};
}

TExecutableVersion VersionFromText(std::string_view Text) {
  // Compared whole against VersionName's own strings, so "3" or "3.00" gives Unknown.
  for (TExecutableVersion version : {TExecutableVersion::Version22, TExecutableVersion::Version30,
                                     TExecutableVersion::Version40})
    if (Text == VersionName(version)) return version;
  return TExecutableVersion::Unknown;
}

bool TPrintedValue::SetText(std::string_view Text) {
  // Checked before the copy: 27 characters would overrun the array, and a refusal leaves the
  // earlier text and length as they were.
  if (Text.size() > MaxLength) return false;
  std::copy(Text.begin(), Text.end(), Chars_.begin());
  Length_ = static_cast<uint8_t>(Text.size());
  return true;
}

}  // namespace zelvane::reader
