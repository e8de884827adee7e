// What the application's windows have in common: font, background and labels that size
// themselves to their text.
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

namespace zelvane::qt {

// "Times New Roman", 15 pixels high, regular; a metric-compatible serif where the face itself
// is missing.
QFont FormFont();

// The form font for the window and every control in it, on the button-face colour.
void ApplyFormStyle(QWidget& Form);

// A one-line label that takes the width and height of its text, from its top left corner.
QLabel* NewLabel(QWidget* Parent, const char* Name, const QString& Text, QPoint TopLeft);

}  // namespace zelvane::qt
