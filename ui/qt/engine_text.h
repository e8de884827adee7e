// File names and texts travel through the engine as 8-bit text: the system's own on Linux,
// UTF-8 on Windows, where the engine turns names into the wide names the system opens.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zelvane::qt {

std::string ToEngineText(const QString& Text);
QString FromEngineText(std::string_view Text);

}  // namespace zelvane::qt
