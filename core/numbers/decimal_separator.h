// The decimal separator of the user's regional settings.
#pragma once

namespace zelvane {

// Linux: the LC_NUMERIC decimal point of the process's current locale when it is a single
// byte, "." otherwise; the application calls setlocale(LC_ALL, "") before asking. Windows: the
// separator of the user's regional settings, where the user may have changed it.
char LocaleDecimalSeparator();

#ifdef _WIN32
// The separator of a named locale ("de-DE"), "." when it is not one plain character.
char DecimalSeparatorOfLocale(const wchar_t* LocaleName);
#endif

}  // namespace zelvane
