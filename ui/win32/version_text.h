// The version text of an executable: the "FileVersion" string of the first language and code
// page its version information lists.
#pragma once

#include <string>

namespace zelvane::win32 {

// Empty when the file has no version information, no translation list or no "FileVersion".
// Version information that is present but cannot be read throws "Cannot retrieve Version
// Information for " and the file's path.
std::wstring FileVersionText(const std::wstring& Executable);

// The running executable's full path.
std::wstring ExecutablePath();

}  // namespace zelvane::win32
