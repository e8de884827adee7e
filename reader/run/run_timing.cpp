/*
 * Works out the time of each step of a run and which steps a named schedule picks. The constructor
 * fills StepTimes_, indexed by step number, from one of three sources: a fixed pair for steady
 * transport, the 2.0 layout's record, or the TIME_STEPS schedule. StepsOf then answers from those
 * times: automatic names give plain ranges, time schedules are matched against the step times, and
 * step schedules are cut to the run's last step. Faults in the input end in an error that names
 * the record or schedule.
 */
#include "run/run_timing.h"

#include <algorithm>
#include <cmath>

#include "run/schedule_entries.h"
#include "text/input_error.h"

namespace zelvane::reader {

namespace {

constexpr std::string_view TimeStepsName = "TIME_STEPS";

bool IsTimeSchedule(const TScheduleDefinition& Schedule) {
  return Schedule.Type == TScheduleType::TimeList || Schedule.Type == TScheduleType::TimeCycle;
}

// Names are compared exactly, letter case included, and the first match in file order wins.
const TScheduleDefinition* FindSchedule(const TRunControl& Control, std::string_view Name) {
  for (const TScheduleDefinition& schedule : Control.Schedules)
    if (schedule.Name == Name) return &schedule;
  return nullptr;
}

// The 2.0 layout's steps: the step grows every ITCYC steps, up to DTMAX, until TMAX.
template <typename TTake>
void RunControl20(const TTimeControl20& Control, double StartTime, TTake Take) {
  // With StartTime 0, DELT 1, ITCYC 2, DTMULT 2, DTMAX 3 and TMAX 8 the times are 0, 1, 3, 5, 8:
  // the step grows to 2 at n = 2, and at n = 4 to 4, which DTMAX cuts to 3.
  double time = StartTime;
  double step = Control.DELT;
  if (!Take(time)) return;
  for (int64_t n = 1; n <= Control.ITMAX; ++n) {
    // The first step keeps DELT even when ITCYC is 1.
    if (n > 1 && n % Control.ITCYC == 0) {
      const double grown = step * Control.DTMULT;
      step = Control.DTMAX < grown ? Control.DTMAX : grown;
    }
    time = time + step;
    if (!Take(time)) return;
    // Tested after the time is taken, so the step that reaches TMAX belongs to the run and may lie
    // beyond it.
    if (time >= Control.TMAX) return;
  }
}

std::vector<double> StepTimes20(const TTimeControl20& Control, double StartTime,
                                int64_t MaxEntries) {
  // ITCYC is a divisor in RunControl20, so zero must be refused before it runs.
  if (Control.ITCYC <= 0)
    FailTimeControl(Control.Where, "ITCYC = " + std::to_string(Control.ITCYC) + " is not positive");
  return CollectTimes(
      [&](auto Take) { RunControl20(Control, StartTime, Take); }, MaxEntries,
      [&] {
        FailTimeControl(Control.Where, "ITMAX = " + std::to_string(Control.ITMAX) +
                                           " gives more time steps than the " +
                                           std::to_string(MaxEntries) + " a run may have");
      },
      [&](int64_t Step) {
        FailTimeControl(Control.Where, "the time of step " + std::to_string(Step) +
                                           " is not a number: the record's values overflow");
      });
}

// d(0) .. d(M) of TIME_STEPS, which must be a time schedule of finite times, starting at 0
// when ELAPSED.
std::vector<TTimeEntry> TimeStepsEntries(const TRunControl& Control, int64_t MaxEntries) {
  const TScheduleDefinition* schedule = FindSchedule(Control, TimeStepsName);
  if (schedule == nullptr)
    FailTimeControl(Control.TimeControlWhere,
                    "no schedule is named TIME_STEPS, which defines the run's time steps");
  // A step schedule holds step numbers, which cannot say when a step happens.
  if (!IsTimeSchedule(*schedule))
    FailSchedule(*schedule, "the run's time steps need a 'TIME LIST' or a 'TIME CYCLE'");
  std::vector<TTimeEntry> entries = TimeEntries(*schedule, MaxEntries);
  if (entries.empty()) FailSchedule(*schedule, "no times, so the run has no time steps");
  for (const TTimeEntry& entry : entries)
    if (!std::isfinite(entry.Time))
      FailSchedule(*schedule, "time entry " + std::to_string(entry.Number) + " = " +
                                  ExactText(entry.Time) + " is not a time");
  // Entry 0 becomes step 0, so an ELAPSED schedule has to begin at 0 for step 0 to fall on the
  // starting time.
  if (schedule->Elapsed && entries.front().Time != 0.0)
    FailSchedule(*schedule, "an ELAPSED TIME_STEPS starts at 0, not at " +
                                ExactText(entries.front().Time) + " (entry " +
                                std::to_string(entries.front().Number) + ")");
  return entries;
}

// Gives an empty list when Last is below First.
std::vector<int32_t> StepRange(int32_t First, int32_t Last) {
  std::vector<int32_t> steps;
  for (int32_t step = First; step <= Last; ++step) steps.push_back(step);
  return steps;
}

// In the 2.0 layout STEP_0 and STEP_1 are not automatic and are looked up like other names.
bool IsAutomaticName(std::string_view Name, TLayout Layout) {
  if (Name == TimeStepsName || Name == "STEPS_1&UP") return true;
  return Layout != TLayout::Version20 && (Name == "STEP_0" || Name == "STEP_1");
}

// Time is the entry's time on the run's clock; it is added only for ELAPSED, where it can differ
// from the time as listed.
std::string EntryText(const TScheduleDefinition& Schedule, const TTimeEntry& Entry, double Time) {
  std::string text = "time entry " + std::to_string(Entry.Number) + " = " + ExactText(Entry.Time);
  if (Schedule.Elapsed) text += " (ELAPSED: at " + ExactText(Time) + ")";
  return text;
}

// The steps whose times a time schedule's entries meet exactly.
std::vector<int32_t> StepsAtTimes(const TScheduleDefinition& Schedule,
                                  const std::vector<double>& StepTimes, int64_t MaxEntries) {
  const double first = StepTimes.front();
  const double last = StepTimes.back();
  std::vector<int32_t> steps;
  const TTimeEntry* previous = nullptr;
  double previousTime = 0.0;
  const std::vector<TTimeEntry> entries = TimeEntries(Schedule, MaxEntries);
  for (const TTimeEntry& entry : entries) {
    // Counted from step 0, which is not the starting time when TIME_STEPS is ABSOLUTE.
    const double time = Schedule.Elapsed ? first + entry.Time : entry.Time;
    // Entries outside the run pick no step and are no error. This also keeps the search below from
    // running off the end.
    if (time < first || time > last) continue;
    // With step times 0, 10, 20, a time of 10 finds step 1. A time of 15 finds step 2 at 20, which
    // is not equal, and fails as lying between steps 1 and 2. A mismatch cannot land on step 0,
    // because time is not below first, so step - 1 is a valid index in the message.
    const auto found = std::lower_bound(StepTimes.begin(), StepTimes.end(), time);
    const auto step = static_cast<int32_t>(found - StepTimes.begin());
    if (found == StepTimes.end() || *found != time)
      FailSchedule(Schedule, EntryText(Schedule, entry, time) +
                                 " meets no time step exactly: it lies between step " +
                                 std::to_string(step - 1) + " at " +
                                 ExactText(StepTimes[static_cast<std::size_t>(step) - 1]) +
                                 " and step " + std::to_string(step) + " at " + ExactText(*found));
    // Two entries that differ only below what the addition to step 0's time keeps.
    if (!steps.empty() && steps.back() == step)
      FailSchedule(Schedule, EntryText(Schedule, *previous, previousTime) + " and " +
                                 EntryText(Schedule, entry, time) + " both meet time step " +
                                 std::to_string(step));
    steps.push_back(step);
    // Points into entries, which stays unchanged while the loop runs. It is set whenever steps is
    // not empty, so the message above can use it.
    previous = &entry;
    previousTime = time;
  }
  return steps;
}

}  // namespace

TRunTiming::TRunTiming(const TRunControl& Control, double StartTime, int64_t MaxEntries)
    : Control_(Control), MaxEntries_(MaxEntries) {
  // A fault that ReadRunControl only noted becomes an error here, where the step times are needed.
  if (!Control_.TimeControlFailure.empty())
    throw EInputError(codes::BadValue, Control_.TimeControlFailure);
  if (Control_.SteadyTransport) {
    // One step, a tenth of the starting time's size but at least 1: a start of 0 gives 0 and 1, a
    // start of 50 gives 50 and 55.
    StepTimes_ = {StartTime, StartTime + std::max(0.1 * std::fabs(StartTime), 1.0)};
    return;
  }
  if (Control_.Layout == TLayout::Version20) {
    StepTimes_ = StepTimes20(Control_.Control20, StartTime, MaxEntries_);
    return;
  }
  const std::vector<TTimeEntry> entries = TimeStepsEntries(Control_, MaxEntries_);
  // Cannot be null: TimeStepsEntries has already failed if the schedule is absent.
  const TScheduleDefinition& timeSteps = *FindSchedule(Control_, TimeStepsName);
  // The starting time counts only for ELAPSED; TREF is added last, as the model adds it.
  const double reference = timeSteps.Elapsed ? StartTime : 0.0;
  StepTimes_.reserve(entries.size());
  for (const TTimeEntry& entry : entries) StepTimes_.push_back(reference + entry.Time);
}

std::optional<std::vector<int32_t>> TRunTiming::StepsOf(std::string_view Name) const {
  const int32_t last = LastStep();
  const TScheduleDefinition* schedule = FindSchedule(Control_, Name);
  if (IsAutomaticName(Name, Control_.Layout)) {
    // Which of the two a time-dependent file follows is not known, and a guess could compare
    // the wrong steps.
    if (schedule != nullptr && Name != TimeStepsName)
      FailSchedule(*schedule,
                   "the name of an automatic schedule: whether a time-dependent "
                   "file on it follows this schedule or the automatic one is not "
                   "known");
    // Each entry of TIME_STEPS is itself a step, so no times need matching.
    if (Name == TimeStepsName) return StepRange(0, last);
    if (Name == "STEPS_1&UP") return StepRange(1, last);
    if (Name == "STEP_0") return StepRange(0, 0);
    // When the run has only step 0 this is the range 1 to 0, which is empty.
    return StepRange(1, std::min(last, 1));
  }
  // An unknown name gives no value, which differs from an empty list: a known schedule that picks
  // no step.
  if (schedule == nullptr) return std::nullopt;
  if (IsTimeSchedule(*schedule)) return StepsAtTimes(*schedule, StepTimes_, MaxEntries_);
  return StepEntriesWithin(*schedule, last, MaxEntries_);
}

}  // namespace zelvane::reader
