/*
 * Turns one schedule definition into its sorted entries, refusing repeated entries and more
 * entries than the caller allows. Step schedules come out as bare step numbers, already cut to 0
 * .. LastStep; time schedules come out as scaled times that keep their entry numbers and are not
 * cut to the run. Counts are checked before the entries are stored, so an oversized schedule fails
 * without taking memory for them. Refusals pass through FailSchedule and FailTimeControl, which
 * throw, so code after a failed check never runs.
 */
#include "run/schedule_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "text/input_error.h"

namespace zelvane::reader {

namespace {

[[noreturn]] void FailTooMany(const TScheduleDefinition& Schedule, int64_t MaxEntries) {
  FailSchedule(Schedule,
               "more entries than the " + std::to_string(MaxEntries) + " a schedule may have");
}

// Sorting the pairs puts equal steps side by side with the earlier entry first, so one pass over
// neighbours finds a repeat. Steps 5, 3, 5 become (3,2), (5,1), (5,3) and fail with "entries 1 and
// 3".
void SortStepEntries(const TScheduleDefinition& Schedule,
                     std::vector<std::pair<int64_t, int64_t>>& Entries) {
  std::sort(Entries.begin(), Entries.end());
  for (std::size_t i = 1; i < Entries.size(); ++i)
    if (Entries[i].first == Entries[i - 1].first)
      FailSchedule(Schedule, "time step " + std::to_string(Entries[i].first) +
                                 " stands twice (entries " + std::to_string(Entries[i - 1].second) +
                                 " and " + std::to_string(Entries[i].second) + ")");
}

std::vector<int32_t> StepListWithin(const TScheduleDefinition& Schedule, int32_t LastStep,
                                    int64_t MaxEntries) {
  if (static_cast<int64_t>(Schedule.Steps.size()) > MaxEntries) FailTooMany(Schedule, MaxEntries);
  // Step and its place in the list, for the message about a repeated entry.
  std::vector<std::pair<int64_t, int64_t>> entries;
  entries.reserve(Schedule.Steps.size());
  for (std::size_t i = 0; i < Schedule.Steps.size(); ++i)
    entries.emplace_back(Schedule.Steps[i], static_cast<int64_t>(i) + 1);
  // This comes before the cut to 0 .. LastStep, so a step given twice fails even when it lies
  // outside the run.
  SortStepEntries(Schedule, entries);
  std::vector<int32_t> steps;
  for (const auto& [step, number] : entries)
    if (step >= 0 && step <= LastStep) steps.push_back(static_cast<int32_t>(step));
  return steps;
}

std::vector<int32_t> StepCycleWithin(const TScheduleDefinition& Schedule, int32_t LastStep,
                                     int64_t MaxEntries) {
  // NSMAX + 1 entries; none for a negative NSMAX.
  const int64_t count = std::max<int64_t>(int64_t{Schedule.NSMAX} + 1, 0);
  if (count > MaxEntries) FailTooMany(Schedule, MaxEntries);
  // With an increment of 0 each entry equals ISTEPI, so two entries already collide. Any other
  // increment gives distinct steps, which is why no further search for repeats is needed.
  if (Schedule.ISTEPC == 0 && count > 1)
    FailSchedule(Schedule, "time step " + std::to_string(Schedule.ISTEPI) +
                               " stands twice (entries 1 and 2)");
  // 64 bits hold ISTEPI + k * ISTEPC for any 32-bit values.
  std::vector<int32_t> steps;
  for (int64_t i = 0; i < count; ++i) {
    // A negative ISTEPC is walked from its last entry back, which yields ascending steps without
    // sorting: ISTEPI = 10, ISTEPC = -3, NSMAX = 2 takes k = 2, 1, 0 and gives 4, 7, 10.
    const int64_t k = Schedule.ISTEPC > 0 ? i : count - 1 - i;
    const int64_t step = int64_t{Schedule.ISTEPI} + k * int64_t{Schedule.ISTEPC};
    if (step >= 0 && step <= LastStep) steps.push_back(static_cast<int32_t>(step));
  }
  return steps;
}

// Runs a 'TIME CYCLE' and hands each time to Take until Take returns false.
template <typename TTake>
void RunTimeCycle(const TScheduleDefinition& Schedule, TTake Take) {
  // The inputs are scaled before the additions, not the sums after them: the two orders can round
  // differently, and times must later equal the run's steps to the last bit.
  const double scale = Schedule.SCALT;
  const double timeL = Schedule.TIMEL * scale;
  const double tcMin = Schedule.TCMIN * scale;
  const double tcMax = Schedule.TCMAX * scale;
  double time = Schedule.TIMEI * scale;
  double step = Schedule.TIMEC * scale;
  if (!Take(time)) return;
  for (int64_t nt = 1; nt <= Schedule.NTMAX; ++nt) {
    // The step grows after each NTCYC additions, not before the first. TIMEI = 0, TIMEC = 1, NTCYC
    // = 2, TCMULT = 2 gives steps 1, 1, 2, 2, 4 and times 0, 1, 2, 4, 6, 10 while no limit bites.
    if (nt > 1 && (nt - 1) % Schedule.NTCYC == 0) step = step * Schedule.TCMULT;
    if (tcMax < step) step = tcMax;
    // Tested last, so the lower limit wins if it exceeds the upper one. The limited value stays in
    // step, and the next multiplication starts from it.
    if (step < tcMin) step = tcMin;
    time = time + step;
    if (!Take(time)) return;
    // Tested after Take, so the first time at or beyond TIMEL is still an entry: with TIMEL = 5
    // the times 0, 1, 2, 4, 6 are handed out.
    if (time >= timeL) return;
  }
}

std::vector<TTimeEntry> TimeCycleEntries(const TScheduleDefinition& Schedule, int64_t MaxEntries) {
  // The cycle's modulo divides by NTCYC.
  if (Schedule.NTCYC <= 0)
    FailSchedule(Schedule, "NTCYC = " + std::to_string(Schedule.NTCYC) + " is not positive");
  // The cycle runs twice, once to count and once to store. RunTimeCycle starts afresh from
  // Schedule on each call, so both runs give the same times.
  const std::vector<double> times =
      CollectTimes([&](auto Take) { RunTimeCycle(Schedule, Take); }, MaxEntries,
                   [&] { FailTooMany(Schedule, MaxEntries); },
                   [&](int64_t Index) {
                     FailSchedule(Schedule, "time entry " + std::to_string(Index + 1) +
                                                " is not a number: the cycle's values overflow");
                   });
  std::vector<TTimeEntry> entries;
  entries.reserve(times.size());
  for (std::size_t i = 0; i < times.size(); ++i)
    entries.push_back({times[i], static_cast<int64_t>(i) + 1});
  return entries;
}

std::vector<TTimeEntry> TimeListEntries(const TScheduleDefinition& Schedule, int64_t MaxEntries) {
  if (static_cast<int64_t>(Schedule.Times.size()) > MaxEntries) FailTooMany(Schedule, MaxEntries);
  std::vector<TTimeEntry> entries;
  entries.reserve(Schedule.Times.size());
  for (std::size_t i = 0; i < Schedule.Times.size(); ++i)
    entries.push_back({Schedule.Times[i] * Schedule.SCALT, static_cast<int64_t>(i) + 1});
  return entries;
}

}  // namespace

// Whatever is not a StepCycle is taken as a step list, so callers must choose this function only
// for step schedules.
std::vector<int32_t> StepEntriesWithin(const TScheduleDefinition& Schedule, int32_t LastStep,
                                       int64_t MaxEntries) {
  if (Schedule.Type == TScheduleType::StepCycle)
    return StepCycleWithin(Schedule, LastStep, MaxEntries);
  return StepListWithin(Schedule, LastStep, MaxEntries);
}

std::vector<TTimeEntry> TimeEntries(const TScheduleDefinition& Schedule, int64_t MaxEntries) {
  std::vector<TTimeEntry> entries = Schedule.Type == TScheduleType::TimeCycle
                                        ? TimeCycleEntries(Schedule, MaxEntries)
                                        : TimeListEntries(Schedule, MaxEntries);
  // Cycles are sorted too, since a negative step or scale makes them run backwards. The entry
  // number settles ties, so the message below names the earlier entry first.
  std::sort(entries.begin(), entries.end(), [](const TTimeEntry& A, const TTimeEntry& B) {
    return A.Time < B.Time || (A.Time == B.Time && A.Number < B.Number);
  });
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i].Time == entries[i - 1].Time)
      FailSchedule(Schedule, "the time " + ExactText(entries[i].Time) + " stands twice (entries " +
                                 std::to_string(entries[i - 1].Number) + " and " +
                                 std::to_string(entries[i].Number) + ")");
  return entries;
}

void FailTimeControl(const std::string& Where, std::string_view What) {
  std::string message = Where.empty() ? std::string() : Where + ": ";
  message += "Dataset 6: ";
  message += What;
  throw EInputError(codes::BadValue, message);
}

void FailSchedule(const TScheduleDefinition& Schedule, std::string_view What) {
  FailTimeControl(Schedule.Where, "schedule '" + Schedule.Name + "': " + std::string(What));
}

// The longest result, such as a negative number with a three-digit exponent, takes 24 characters
// and the closing null, so the buffer cannot cut it short.
std::string ExactText(double Value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", Value);
  return text;
}

}  // namespace zelvane::reader
