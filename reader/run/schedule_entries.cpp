#include "run/schedule_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "text/input_error.h"

namespace zelvane::reader {

namespace {

[[noreturn]] void FailTooMany(const TScheduleDefinition& schedule, int64_t maxEntries) {
  FailSchedule(schedule,
               "more entries than the " + std::to_string(maxEntries) + " a schedule may have");
}

void SortStepEntries(const TScheduleDefinition& schedule,
                     std::vector<std::pair<int64_t, int64_t>>& entries) {
  std::sort(entries.begin(), entries.end());
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i].first == entries[i - 1].first)
      FailSchedule(schedule, "time step " + std::to_string(entries[i].first) +
                                 " stands twice (entries " + std::to_string(entries[i - 1].second) +
                                 " and " + std::to_string(entries[i].second) + ")");
}

std::vector<int32_t> StepListWithin(const TScheduleDefinition& schedule, int32_t lastStep,
                                    int64_t maxEntries) {
  if (static_cast<int64_t>(schedule.Steps.size()) > maxEntries) FailTooMany(schedule, maxEntries);
  // Step and its place in the list, for the message about a repeated entry.
  std::vector<std::pair<int64_t, int64_t>> entries;
  entries.reserve(schedule.Steps.size());
  for (std::size_t i = 0; i < schedule.Steps.size(); ++i)
    entries.emplace_back(schedule.Steps[i], static_cast<int64_t>(i) + 1);
  SortStepEntries(schedule, entries);
  std::vector<int32_t> steps;
  for (const auto& [step, number] : entries)
    if (step >= 0 && step <= lastStep) steps.push_back(static_cast<int32_t>(step));
  return steps;
}

std::vector<int32_t> StepCycleWithin(const TScheduleDefinition& schedule, int32_t lastStep,
                                     int64_t maxEntries) {
  // NSMAX + 1 entries; none for a negative NSMAX.
  const int64_t count = std::max<int64_t>(int64_t{schedule.NSMAX} + 1, 0);
  if (count > maxEntries) FailTooMany(schedule, maxEntries);
  if (schedule.ISTEPC == 0 && count > 1)
    FailSchedule(schedule, "time step " + std::to_string(schedule.ISTEPI) +
                               " stands twice (entries 1 and 2)");
  // 64 bits hold ISTEPI + k * ISTEPC for any 32-bit values.
  std::vector<int32_t> steps;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t k = schedule.ISTEPC > 0 ? i : count - 1 - i;
    const int64_t step = int64_t{schedule.ISTEPI} + k * int64_t{schedule.ISTEPC};
    if (step >= 0 && step <= lastStep) steps.push_back(static_cast<int32_t>(step));
  }
  return steps;
}

// Runs a 'TIME CYCLE' and hands each time to Take until Take returns false.
template <typename TTake>
void RunTimeCycle(const TScheduleDefinition& schedule, TTake take) {
  const double scale = schedule.SCALT;
  const double timeL = schedule.TIMEL * scale;
  const double tcMin = schedule.TCMIN * scale;
  const double tcMax = schedule.TCMAX * scale;
  double time = schedule.TIMEI * scale;
  double step = schedule.TIMEC * scale;
  if (!take(time)) return;
  for (int64_t nt = 1; nt <= schedule.NTMAX; ++nt) {
    if (nt > 1 && (nt - 1) % schedule.NTCYC == 0) step = step * schedule.TCMULT;
    if (tcMax < step) step = tcMax;
    if (step < tcMin) step = tcMin;
    time = time + step;
    if (!take(time)) return;
    if (time >= timeL) return;
  }
}

std::vector<TTimeEntry> TimeCycleEntries(const TScheduleDefinition& schedule, int64_t maxEntries) {
  // The cycle's modulo divides by NTCYC.
  if (schedule.NTCYC <= 0)
    FailSchedule(schedule, "NTCYC = " + std::to_string(schedule.NTCYC) + " is not positive");
  const std::vector<double> times =
      CollectTimes([&](auto take) { RunTimeCycle(schedule, take); }, maxEntries,
                   [&] { FailTooMany(schedule, maxEntries); },
                   [&](int64_t index) {
                     FailSchedule(schedule, "time entry " + std::to_string(index + 1) +
                                                " is not a number: the cycle's values overflow");
                   });
  std::vector<TTimeEntry> entries;
  entries.reserve(times.size());
  for (std::size_t i = 0; i < times.size(); ++i)
    entries.push_back({times[i], static_cast<int64_t>(i) + 1});
  return entries;
}

std::vector<TTimeEntry> TimeListEntries(const TScheduleDefinition& schedule, int64_t maxEntries) {
  if (static_cast<int64_t>(schedule.Times.size()) > maxEntries) FailTooMany(schedule, maxEntries);
  std::vector<TTimeEntry> entries;
  entries.reserve(schedule.Times.size());
  for (std::size_t i = 0; i < schedule.Times.size(); ++i)
    entries.push_back({schedule.Times[i] * schedule.SCALT, static_cast<int64_t>(i) + 1});
  return entries;
}

}  // namespace

std::vector<int32_t> StepEntriesWithin(const TScheduleDefinition& schedule, int32_t lastStep,
                                       int64_t maxEntries) {
  if (schedule.Type == TScheduleType::StepCycle)
    return StepCycleWithin(schedule, lastStep, maxEntries);
  return StepListWithin(schedule, lastStep, maxEntries);
}

std::vector<TTimeEntry> TimeEntries(const TScheduleDefinition& schedule, int64_t maxEntries) {
  std::vector<TTimeEntry> entries = schedule.Type == TScheduleType::TimeCycle
                                        ? TimeCycleEntries(schedule, maxEntries)
                                        : TimeListEntries(schedule, maxEntries);
  std::sort(entries.begin(), entries.end(), [](const TTimeEntry& a, const TTimeEntry& b) {
    return a.Time < b.Time || (a.Time == b.Time && a.Number < b.Number);
  });
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i].Time == entries[i - 1].Time)
      FailSchedule(schedule, "the time " + ExactText(entries[i].Time) + " stands twice (entries " +
                                 std::to_string(entries[i - 1].Number) + " and " +
                                 std::to_string(entries[i].Number) + ")");
  return entries;
}

void FailTimeControl(const std::string& where, std::string_view what) {
  std::string message = where.empty() ? std::string() : where + ": ";
  message += "Dataset 6: ";
  message += what;
  throw EInputError(codes::BadValue, message);
}

void FailSchedule(const TScheduleDefinition& schedule, std::string_view what) {
  FailTimeControl(schedule.Where, "schedule '" + schedule.Name + "': " + std::string(what));
}

std::string ExactText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace zelvane::reader
