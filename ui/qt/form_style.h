// What the application's windows have in common: font, background, the design's texts and
// places as Qt takes them, and labels that size themselves to their text.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

#include "window_design.h"

class QLabel;
class QWidget;

namespace zelvane::qt {

// "Times New Roman", 15 pixels high, regular; a metric-compatible serif where the face itself
// is missing.
QFont FormFont();

// The form font for the window and every control in it, on the button-face colour.
void ApplyFormStyle(QWidget& Form);

QString DesignText(std::string_view Text);
QRect DesignRect(const design::TPlace& Place);

// A one-line label of the design's caption that takes the width and height of its text, from
// the design's top left corner.
QLabel* NewLabel(QWidget* Parent, const design::TControl& Design);

}  // namespace zelvane::qt
