// The run's time steps and the steps that each schedule names, rebuilt exactly as the model
// builds them: a time schedule meets a time step only where the two doubles are equal.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_control.h"

namespace zelvane::reader {

class TRunTiming {
 public:
  // More entries than this in one schedule end the reading with a message rather than with
  // the machine's memory exhausted.
  static constexpr int64_t DefaultMaxEntries = MaxScheduleEntries;

  // Builds t(0) .. t(M) from Control's Dataset 6: TIME_STEPS in the 2.1 and 2.2 layouts, the
  // single record in the 2.0 layout, the two fixed steps of steady transport. StartTime is
  // TICS from the initial-conditions file, or a restart's TSTART. Throws EInputError (message
  // "<file>, line <n>: Dataset 6: ...") when Control.TimeControlFailure is set, TIME_STEPS is
  // missing or no time schedule, an ELAPSED TIME_STEPS does not start at 0, a schedule repeats
  // an entry or has more than MaxEntries entries.
  TRunTiming(const TRunControl& Control, double StartTime, int64_t MaxEntries = DefaultMaxEntries);

  // t(0) .. t(M).
  const std::vector<double>& StepTimes() const { return StepTimes_; }
  int32_t LastStep() const { return static_cast<int32_t>(StepTimes_.size()) - 1; }

  // The steps of the schedule Name in ascending order: user schedules of Dataset 6 and the
  // automatic ones (TIME_STEPS, STEPS_1&UP; STEP_0 and STEP_1 outside the 2.0 layout), after
  // dropping steps outside 0 .. M and times before t(0) or after t(M). Empty optional for a
  // name no schedule has. Throws EInputError naming the schedule's record for a time that
  // meets no step exactly, a repeated entry, or too many entries.
  std::optional<std::vector<int32_t>> StepsOf(std::string_view Name) const;

 private:
  TRunControl Control_;
  int64_t MaxEntries_;
  std::vector<double> StepTimes_;
};

}  // namespace zelvane::reader
