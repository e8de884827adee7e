// Names of parameterised test cases that read as sentences.
#pragma once

#include <string>
#include <string_view>

namespace zelvane::testing {

// "blocks beyond the schedule are never read" -> "BlocksBeyondTheScheduleAreNeverRead"
std::string SentenceName(std::string_view Sentence);

}  // namespace zelvane::testing
