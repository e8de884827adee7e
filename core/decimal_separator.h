// The decimal separator of the user's regional settings.
#pragma once

namespace zelvane {

// The LC_NUMERIC decimal point of the process's current locale when it is a single byte,
// "." otherwise. The application calls setlocale(LC_ALL, "") before asking.
char LocaleDecimalSeparator();

}  // namespace zelvane
