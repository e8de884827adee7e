// The report's three charts, drawn by Qt Charts offscreen, each as the text of an SVG picture
// to be put inline in the page. A QApplication must exist.
#pragma once

#include <string>

#include "report_data.h"

namespace zelvane::report {

// Matching digits over the run: the worst and the best of each printed step, for pressure and
// for concentration/temperature, over the band of six to eight digits.
std::string StepChartSvg(const TStepChart& Chart);
// The worst matching digits of each compared boundary entry, by node number.
std::string NodeChartSvg(const TNodeChart& Chart);
// The boundary nodes at their places, in bands of their worst matching digits.
std::string MapChartSvg(const TMapChart& Chart);

}  // namespace zelvane::report
