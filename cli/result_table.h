// The results of one run as a text table, with the window's labels, headings and texts.
#pragma once

#include <string>

#include "check_types.h"

namespace zelvane::cli {

// The aligned table, and a line for each list of which nothing was compared.
std::string ResultTable(const TCheckResults& Results, char DecimalSeparator);

}  // namespace zelvane::cli
