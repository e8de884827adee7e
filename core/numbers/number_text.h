// Numbers as the user sees them: general format with 15 significant digits.
#pragma once

#include <string>

namespace zelvane {

// "0", "0.5", "-2.25", "1E-5", "1.23456789012346E15", "NAN", "INF", "-INF".
std::string NumberText(double Value, char DecimalSeparator);

}  // namespace zelvane
