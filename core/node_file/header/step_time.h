// The model time that a time step header prints.
#pragma once

#include <optional>
#include <string_view>

namespace zelvane {

// The number after "Time:" in a time step header ("## TIME STEP 5  Duration: 6.0E+01 sec
// Time: 3.0E+02 sec" gives 300), in the model's own number forms; none where the header
// prints no time or no number there.
std::optional<double> StepTimeOf(std::string_view Header);

}  // namespace zelvane
