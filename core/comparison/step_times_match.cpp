#include "comparison/step_times_match.h"

#include <cmath>
#include <string>
#include <string_view>

#include "check_errors.h"
#include "numbers/fortran_real.h"
#include "numbers/number_text.h"

namespace zelvane {
namespace {

// The significant digits a printed number shows: the digits of its mantissa, leading zeros
// left out.
int PrintedDigits(std::string_view Text) {
  int digits = 0;
  bool leading = true;
  for (const char c : Text) {
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') break;
    if (c < '0' || c > '9') continue;
    if (c != '0') leading = false;
    if (!leading) ++digits;
  }
  return digits;
}

// Whether Printed, shown with Digits significant digits, is Exact as printing would round it.
bool SameAtPrintedDigits(double Printed, int Digits, double Exact) {
  if (Printed == Exact) return true;
  if (Digits <= 0 || Printed == 0.0) return std::abs(Exact) < 1e-300;
  const double unit = std::pow(10.0, std::floor(std::log10(std::abs(Printed))) - (Digits - 1));
  // A little room beyond half a unit for the binary forms of both numbers.
  return std::abs(Printed - Exact) <= 0.5 * unit * (1.0 + 1e-9);
}

}  // namespace

void CheckTabledStepTimes(const std::vector<TSolvedSteps>& Rows,
                          const std::vector<double>& StepTimes, char DecimalSeparator) {
  for (const TSolvedSteps& row : Rows) {
    if (row.Step < 0 || static_cast<std::size_t>(row.Step) >= StepTimes.size()) continue;
    double printed = 0.0;
    try {
      printed = FortranStrToFloat(row.Time, DecimalSeparator);
    } catch (const ECheckFailure&) {
      continue;
    }
    const double expected = StepTimes[static_cast<std::size_t>(row.Step)];
    if (SameAtPrintedDigits(printed, PrintedDigits(row.Time), expected)) continue;
    throw ECheckFailure("The node file's time step " + std::to_string(row.Step) + " is at " +
                        row.Time + " s, the input file's at " + NumberText(expected, '.') +
                        " s: the node file belongs to another run, or the input file changed "
                        "after the run");
  }
}

}  // namespace zelvane
