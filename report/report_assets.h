// What the page carries beside the run's figures, put into the program when it is built:
// the charting library, the page's own script that draws with it, and its style sheet.
#pragma once

#include <string_view>

namespace zelvane::report {

extern const std::string_view ChartLibrary;
extern const std::string_view PageScript;
extern const std::string_view PageStyle;

}  // namespace zelvane::report
