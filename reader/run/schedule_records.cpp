#include "run/schedule_records.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "input/multi_line_list.h"
#include "input/time_control.h"
#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {

namespace {

// The model keeps no more of a schedule's name.
constexpr std::size_t MaxNameLength = 10;

void ReadControl20(TDatasetWalk& walk, TTimeControl20& control) {
  TValueCursor cursor(walk.Record());
  control.Where = walk.Source().Where();
  control.ITMAX = walk.Integer(cursor, "ITMAX");
  control.DELT = walk.Real(cursor, "DELT");
  control.TMAX = walk.Real(cursor, "TMAX");
  control.ITCYC = walk.Integer(cursor, "ITCYC");
  control.DTMULT = walk.Real(cursor, "DTMULT");
  control.DTMAX = walk.Real(cursor, "DTMAX");
  control.NPCYC = walk.Integer(cursor, "NPCYC");
  control.NUCYC = walk.Integer(cursor, "NUCYC");
}

// A list's count, before any of its values is stored.
void CheckListCount(TDatasetWalk& walk, int32_t count, std::string_view name) {
  if (count < 0)
    walk.Fail(codes::BadValue,
              ": " + std::string(name) + " = " + std::to_string(count) + " is negative");
  if (count > MaxScheduleEntries)
    walk.Fail(codes::BadValue, ": " + std::string(name) + " = " + std::to_string(count) +
                                   " is more than the " + std::to_string(MaxScheduleEntries) +
                                   " entries a schedule may have");
}

// CREFT: true for ELAPSED.
bool ReadTimeReference(TDatasetWalk& walk, const TValue& value) {
  if (!value.IsText()) walk.FailAbsent(value, "CREFT");
  const std::string text = Unquote(value);
  std::string_view word = Word(text, 0);
  if (word != "ELAPSED" && word != "ABSOLUTE")
    walk.Fail(codes::BadKeyword, ": CREFT '" + text + "' is neither ELAPSED nor ABSOLUTE");
  return word == "ELAPSED";
}

void ReadStepList(TDatasetWalk& walk, TValueCursor& cursor, TScheduleDefinition& schedule) {
  TMultiLineList list(walk, cursor);
  const int32_t count = list.Integer("NSLIST");
  CheckListCount(walk, count, "NSLIST");
  TValue value;
  for (int64_t k = 1; k <= count; ++k) {
    // A value's name is made only for a message: lists may be long.
    if (!list.Advance(value)) list.FailAt(value, NumberedValue("time step", k, "NSLIST", count));
    int32_t step = 0;
    if (!value.IsText() || value.IsQuoted() || ParseInteger(value.Raw, step) != TNumberStatus::Ok)
      step = walk.IntegerOf(value, NumberedValue("time step", k, "NSLIST", count));
    schedule.Steps.push_back(step);
  }
}

void ReadStepCycle(TDatasetWalk& walk, TValueCursor& cursor, TScheduleDefinition& schedule) {
  schedule.NSMAX = walk.Integer(cursor, "NSMAX");
  schedule.ISTEPI = walk.Integer(cursor, "ISTEPI");
  schedule.ISTEPL = walk.Integer(cursor, "ISTEPL");
  schedule.ISTEPC = walk.Integer(cursor, "ISTEPC");
}

void ReadTimeList(TDatasetWalk& walk, TValueCursor& cursor, TScheduleDefinition& schedule) {
  TMultiLineList list(walk, cursor);
  schedule.Elapsed = ReadTimeReference(walk, list.Next("CREFT"));
  schedule.SCALT = walk.RealOf(list.Next("SCALT"), "SCALT");
  const int32_t count = list.Integer("NTLIST");
  CheckListCount(walk, count, "NTLIST");
  TValue value;
  for (int64_t k = 1; k <= count; ++k) {
    if (!list.Advance(value)) list.FailAt(value, NumberedValue("time", k, "NTLIST", count));
    double time = 0.0;
    if (!value.IsText() || value.IsQuoted() || ParseReal(value.Raw, time) != TNumberStatus::Ok)
      time = walk.RealOf(value, NumberedValue("time", k, "NTLIST", count));
    schedule.Times.push_back(time);
  }
}

void ReadTimeCycle(TDatasetWalk& walk, TValueCursor& cursor, TScheduleDefinition& schedule) {
  schedule.Elapsed = ReadTimeReference(walk, cursor.Next());
  schedule.SCALT = walk.Real(cursor, "SCALT");
  schedule.NTMAX = walk.Integer(cursor, "NTMAX");
  schedule.TIMEI = walk.Real(cursor, "TIMEI");
  schedule.TIMEL = walk.Real(cursor, "TIMEL");
  schedule.TIMEC = walk.Real(cursor, "TIMEC");
  schedule.NTCYC = walk.Integer(cursor, "NTCYC");
  schedule.TCMULT = walk.Real(cursor, "TCMULT");
  schedule.TCMIN = walk.Real(cursor, "TCMIN");
  schedule.TCMAX = walk.Real(cursor, "TCMAX");
}

// The type's first two words, compared exactly.
bool TypeOf(std::string_view type, TScheduleType& result) {
  const std::string_view unit = Word(type, 0);
  const std::string_view form = Word(type, 1);
  if (unit != "STEP" && unit != "TIME") return false;
  if (form != "LIST" && form != "CYCLE") return false;
  if (unit == "STEP") {
    result = form == "LIST" ? TScheduleType::StepList : TScheduleType::StepCycle;
  } else {
    result = form == "LIST" ? TScheduleType::TimeList : TScheduleType::TimeCycle;
  }
  return true;
}

// Names holds where each name was first given.
void ReadSchedule(TDatasetWalk& walk, TRunControl& control,
                  std::unordered_map<std::string, std::string>& names, int64_t number,
                  int32_t count) {
  TValueCursor cursor(walk.Record());
  TScheduleDefinition schedule;
  schedule.Where = walk.Source().Where();
  schedule.Name = Unquote(ReadScheduleName(walk, cursor, number, count));
  if (schedule.Name.size() > MaxNameLength)
    walk.Fail(codes::BadValue, ": the name '" + schedule.Name + "' of schedule " +
                                   std::to_string(number) + " is longer than " +
                                   std::to_string(MaxNameLength) + " characters");
  const auto [first, added] = names.emplace(schedule.Name, schedule.Where);
  if (!added)
    walk.Fail(codes::BadValue,
              ": schedule '" + schedule.Name + "' is defined twice, first at " + first->second);
  const std::string type =
      Unquote(walk.Value(cursor, "the type of schedule " + std::to_string(number) +
                                     " of NSCH = " + std::to_string(count)));

  // From here on every message names the schedule.
  const std::string dataset = "6: schedule '" + schedule.Name + "'";
  walk.Begin(dataset);
  if (!TypeOf(type, schedule.Type))
    walk.Fail(codes::BadKeyword, ": the type '" + type +
                                     "' is none of STEP LIST, STEP CYCLE, TIME LIST and "
                                     "TIME CYCLE");
  switch (schedule.Type) {
    case TScheduleType::StepList:
      ReadStepList(walk, cursor, schedule);
      break;
    case TScheduleType::StepCycle:
      ReadStepCycle(walk, cursor, schedule);
      break;
    case TScheduleType::TimeList:
      ReadTimeList(walk, cursor, schedule);
      break;
    case TScheduleType::TimeCycle:
      ReadTimeCycle(walk, cursor, schedule);
      break;
  }
  walk.Begin("6");
  control.Schedules.push_back(std::move(schedule));
}

}  // namespace

void ReadTimeControl(TDatasetWalk& walk, TRunControl& control) {
  walk.Begin("6");
  // Steady transport takes its two steps whatever Dataset 6 says: it is not judged then.
  if (control.SteadyTransport) {
    SkipTimeControl(walk, control.Layout, true);
    return;
  }
  if (control.Layout == TLayout::Version20) {
    ReadControl20(walk, control.Control20);
    control.TimeControlWhere = control.Control20.Where;
    return;
  }
  const int32_t count = ReadScheduleCount(walk);
  control.TimeControlWhere = walk.Source().Where();
  std::unordered_map<std::string, std::string> names;
  for (int64_t number = 1; number <= count; ++number)
    ReadSchedule(walk, control, names, number, count);
  ReadSchedulesEnd(walk, count);
}

}  // namespace zelvane::reader
