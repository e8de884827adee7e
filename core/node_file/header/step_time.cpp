/*
 * Cuts out the word after the header's last "Time:" and converts it, a failed conversion becoming
 * no value.
 */
#include "node_file/header/step_time.h"

#include "check_errors.h"
#include "numbers/fortran_real.h"

namespace zelvane {

std::optional<double> StepTimeOf(std::string_view Header) {
  constexpr std::string_view Label = "Time:";
  const std::size_t label = Header.rfind(Label);
  if (label == std::string_view::npos) return std::nullopt;
  std::string_view rest = Header.substr(label + Label.size());
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  rest = rest.substr(start);
  // The unit is cut off at the blank, "3.0E+02 sec" leaving "3.0E+02"; a number that ends the line
  // is taken whole.
  const std::string_view number = rest.substr(0, rest.find(' '));
  try {
    // The model writes "." whatever the user's settings.
    return FortranStrToFloat(number, '.');
  } catch (const ECheckFailure&) {
    return std::nullopt;
  }
}

}  // namespace zelvane
