/*
 * Converts between Qt's strings and the engine's 8-bit text; both directions choose the encoding
 * by the same platform test, so they stay matched.
 */
#include "engine_text.h"

namespace zelvane::qt {

std::string ToEngineText(const QString& Text) {
#ifdef Q_OS_WIN
  return Text.toUtf8().toStdString();
#else
  return Text.toLocal8Bit().toStdString();
#endif
}

QString FromEngineText(std::string_view Text) {
#ifdef Q_OS_WIN
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
#else
  return QString::fromLocal8Bit(Text.data(), static_cast<qsizetype>(Text.size()));
#endif
}

}  // namespace zelvane::qt
