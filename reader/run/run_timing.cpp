#include "run/run_timing.h"

#include <algorithm>
#include <cmath>

#include "run/schedule_entries.h"
#include "text/input_error.h"

namespace zelvane::reader {

namespace {

constexpr std::string_view TimeStepsName = "TIME_STEPS";

bool IsTimeSchedule(const TScheduleDefinition& schedule) {
  return schedule.Type == TScheduleType::TimeList || schedule.Type == TScheduleType::TimeCycle;
}

const TScheduleDefinition* FindSchedule(const TRunControl& control, std::string_view name) {
  for (const TScheduleDefinition& schedule : control.Schedules)
    if (schedule.Name == name) return &schedule;
  return nullptr;
}

// The 2.0 layout's steps: the step grows every ITCYC steps, up to DTMAX, until TMAX.
template <typename TTake>
void RunControl20(const TTimeControl20& control, double startTime, TTake take) {
  double time = startTime;
  double step = control.DELT;
  if (!take(time)) return;
  for (int64_t n = 1; n <= control.ITMAX; ++n) {
    if (n > 1 && n % control.ITCYC == 0) {
      const double grown = step * control.DTMULT;
      step = control.DTMAX < grown ? control.DTMAX : grown;
    }
    time = time + step;
    if (!take(time)) return;
    if (time >= control.TMAX) return;
  }
}

std::vector<double> StepTimes20(const TTimeControl20& control, double startTime,
                                int64_t maxEntries) {
  if (control.ITCYC <= 0)
    FailTimeControl(control.Where, "ITCYC = " + std::to_string(control.ITCYC) + " is not positive");
  return CollectTimes(
      [&](auto take) { RunControl20(control, startTime, take); }, maxEntries,
      [&] {
        FailTimeControl(control.Where, "ITMAX = " + std::to_string(control.ITMAX) +
                                           " gives more time steps than the " +
                                           std::to_string(maxEntries) + " a run may have");
      },
      [&](int64_t step) {
        FailTimeControl(control.Where, "the time of step " + std::to_string(step) +
                                           " is not a number: the record's values overflow");
      });
}

// d(0) .. d(M) of TIME_STEPS, which must be a time schedule of finite times, starting at 0
// when ELAPSED.
std::vector<TTimeEntry> TimeStepsEntries(const TRunControl& control, int64_t maxEntries) {
  const TScheduleDefinition* schedule = FindSchedule(control, TimeStepsName);
  if (schedule == nullptr)
    FailTimeControl(control.TimeControlWhere,
                    "no schedule is named TIME_STEPS, which defines the run's time steps");
  if (!IsTimeSchedule(*schedule))
    FailSchedule(*schedule, "the run's time steps need a 'TIME LIST' or a 'TIME CYCLE'");
  std::vector<TTimeEntry> entries = TimeEntries(*schedule, maxEntries);
  if (entries.empty()) FailSchedule(*schedule, "no times, so the run has no time steps");
  for (const TTimeEntry& entry : entries)
    if (!std::isfinite(entry.Time))
      FailSchedule(*schedule, "time entry " + std::to_string(entry.Number) + " = " +
                                  ExactText(entry.Time) + " is not a time");
  if (schedule->Elapsed && entries.front().Time != 0.0)
    FailSchedule(*schedule, "an ELAPSED TIME_STEPS starts at 0, not at " +
                                ExactText(entries.front().Time) + " (entry " +
                                std::to_string(entries.front().Number) + ")");
  return entries;
}

std::vector<int32_t> StepRange(int32_t first, int32_t last) {
  std::vector<int32_t> steps;
  for (int32_t step = first; step <= last; ++step) steps.push_back(step);
  return steps;
}

bool IsAutomaticName(std::string_view name, TLayout layout) {
  if (name == TimeStepsName || name == "STEPS_1&UP") return true;
  return layout != TLayout::Version20 && (name == "STEP_0" || name == "STEP_1");
}

std::string EntryText(const TScheduleDefinition& schedule, const TTimeEntry& entry, double time) {
  std::string text = "time entry " + std::to_string(entry.Number) + " = " + ExactText(entry.Time);
  if (schedule.Elapsed) text += " (ELAPSED: at " + ExactText(time) + ")";
  return text;
}

// The steps whose times a time schedule's entries meet exactly.
std::vector<int32_t> StepsAtTimes(const TScheduleDefinition& schedule,
                                  const std::vector<double>& stepTimes, int64_t maxEntries) {
  const double first = stepTimes.front();
  const double last = stepTimes.back();
  std::vector<int32_t> steps;
  const TTimeEntry* previous = nullptr;
  double previousTime = 0.0;
  const std::vector<TTimeEntry> entries = TimeEntries(schedule, maxEntries);
  for (const TTimeEntry& entry : entries) {
    // Counted from step 0, which is not the starting time when TIME_STEPS is ABSOLUTE.
    const double time = schedule.Elapsed ? first + entry.Time : entry.Time;
    if (time < first || time > last) continue;
    const auto found = std::lower_bound(stepTimes.begin(), stepTimes.end(), time);
    const auto step = static_cast<int32_t>(found - stepTimes.begin());
    if (found == stepTimes.end() || *found != time)
      FailSchedule(schedule, EntryText(schedule, entry, time) +
                                 " meets no time step exactly: it lies between step " +
                                 std::to_string(step - 1) + " at " +
                                 ExactText(stepTimes[static_cast<std::size_t>(step) - 1]) +
                                 " and step " + std::to_string(step) + " at " + ExactText(*found));
    // Two entries that differ only below what the addition to step 0's time keeps.
    if (!steps.empty() && steps.back() == step)
      FailSchedule(schedule, EntryText(schedule, *previous, previousTime) + " and " +
                                 EntryText(schedule, entry, time) + " both meet time step " +
                                 std::to_string(step));
    steps.push_back(step);
    previous = &entry;
    previousTime = time;
  }
  return steps;
}

}  // namespace

TRunTiming::TRunTiming(const TRunControl& control, double startTime, int64_t maxEntries)
    : Control_(control), MaxEntries_(maxEntries) {
  if (!Control_.TimeControlFailure.empty())
    throw EInputError(codes::BadValue, Control_.TimeControlFailure);
  if (Control_.SteadyTransport) {
    StepTimes_ = {startTime, startTime + std::max(0.1 * std::fabs(startTime), 1.0)};
    return;
  }
  if (Control_.Layout == TLayout::Version20) {
    StepTimes_ = StepTimes20(Control_.Control20, startTime, MaxEntries_);
    return;
  }
  const std::vector<TTimeEntry> entries = TimeStepsEntries(Control_, MaxEntries_);
  const TScheduleDefinition& timeSteps = *FindSchedule(Control_, TimeStepsName);
  // The starting time counts only for ELAPSED; TREF is added last, as the model adds it.
  const double reference = timeSteps.Elapsed ? startTime : 0.0;
  StepTimes_.reserve(entries.size());
  for (const TTimeEntry& entry : entries) StepTimes_.push_back(reference + entry.Time);
}

std::optional<std::vector<int32_t>> TRunTiming::StepsOf(std::string_view name) const {
  const int32_t last = LastStep();
  const TScheduleDefinition* schedule = FindSchedule(Control_, name);
  if (IsAutomaticName(name, Control_.Layout)) {
    // Which of the two a time-dependent file follows is not known, and a guess could compare
    // the wrong steps.
    if (schedule != nullptr && name != TimeStepsName)
      FailSchedule(*schedule,
                   "the name of an automatic schedule: whether a time-dependent "
                   "file on it follows this schedule or the automatic one is not "
                   "known");
    if (name == TimeStepsName) return StepRange(0, last);
    if (name == "STEPS_1&UP") return StepRange(1, last);
    if (name == "STEP_0") return StepRange(0, 0);
    return StepRange(1, std::min(last, 1));
  }
  if (schedule == nullptr) return std::nullopt;
  if (IsTimeSchedule(*schedule)) return StepsAtTimes(*schedule, StepTimes_, MaxEntries_);
  return StepEntriesWithin(*schedule, last, MaxEntries_);
}

}  // namespace zelvane::reader
