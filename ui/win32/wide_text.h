// The engine's texts are UTF-8 on Windows; the window speaks UTF-16 to the system, so that file
// names in any script pass unchanged.
#pragma once

#include <string>
#include <string_view>

namespace zelvane::win32 {

std::wstring Wide(std::string_view Utf8);
std::string Utf8(std::wstring_view Wide);

}  // namespace zelvane::win32
