// The entries a schedule of Dataset 6 produces, before its times meet the run's time steps:
// cycles run out, times scaled, all sorted ascending, each entry once.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_control.h"

namespace zelvane::reader {

struct TTimeEntry {
  double Time = 0.0;   // scaled by SCALT; an ELAPSED time still counts from step 0
  int64_t Number = 0;  // from 1, in the order written or produced
};

// The steps of a 'STEP LIST' or 'STEP CYCLE' that lie in 0 .. LastStep, ascending. Throws
// EInputError for a repeated entry or more than MaxEntries entries.
std::vector<int32_t> StepEntriesWithin(const TScheduleDefinition& Schedule, int32_t LastStep,
                                       int64_t MaxEntries);

// The times of a 'TIME LIST' or 'TIME CYCLE', ascending. Throws EInputError for a repeated
// entry, a time that is not a number, NTCYC below 1, or more than MaxEntries entries.
std::vector<TTimeEntry> TimeEntries(const TScheduleDefinition& Schedule, int64_t MaxEntries);

// The times that Produce hands out (Produce(Take) calls Take(time) until Take returns false),
// counted first and stored after, so that a sequence running on past MaxEntries fails without
// taking memory. Fails through TooMany(), or through NotANumber(n) at the n-th time (from 0)
// when that is not a number: a NaN would leave the sorting without an order.
template <typename TProduce, typename TTooMany, typename TNotANumber>
std::vector<double> CollectTimes(TProduce Produce, int64_t MaxEntries, TTooMany TooMany,
                                 TNotANumber NotANumber) {
  int64_t count = 0;
  Produce([&](double Time) {
    if (std::isnan(Time)) NotANumber(count);
    return ++count <= MaxEntries;
  });
  if (count > MaxEntries) TooMany();
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(count));
  Produce([&](double Time) {
    times.push_back(Time);
    return true;
  });
  return times;
}

// Ends the reading: "<where>: Dataset 6: <What>", Where being the place of the record the
// message is about ("model.inp, line 9").
[[noreturn]] void FailTimeControl(const std::string& Where, std::string_view What);
// The same for a schedule: "<where>: Dataset 6: schedule '<name>': <What>".
[[noreturn]] void FailSchedule(const TScheduleDefinition& Schedule, std::string_view What);

// A time with the 17 significant digits that tell one double from its neighbours.
std::string ExactText(double Value);

}  // namespace zelvane::reader
