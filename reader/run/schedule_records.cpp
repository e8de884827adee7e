/*
 * Reads Dataset 6 through the walk into Control, checking the form of the values as they come.
 * ReadTimeControl chooses the path: steady transport skips the dataset, the 2.0 layout fills one
 * record, and the other layouts read a count, that many schedules and then the end. Each schedule
 * is built in a local object and joins Control.Schedules only once it has been read in full. Walk
 * and cursor hand out values in turn, so the order of the read calls is the order of the input.
 * Whether entries repeat or meet a time step is not judged here.
 */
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

// One cursor hands out the values in turn, so these lines must keep the record's order. Swapping
// DELT and TMAX, both reals, would exchange their values without any message.
void ReadControl20(TDatasetWalk& Walk, TTimeControl20& Control) {
  TValueCursor cursor(Walk.Record());
  Control.Where = Walk.Source().Where();
  Control.ITMAX = Walk.Integer(cursor, "ITMAX");
  Control.DELT = Walk.Real(cursor, "DELT");
  Control.TMAX = Walk.Real(cursor, "TMAX");
  Control.ITCYC = Walk.Integer(cursor, "ITCYC");
  Control.DTMULT = Walk.Real(cursor, "DTMULT");
  Control.DTMAX = Walk.Real(cursor, "DTMAX");
  Control.NPCYC = Walk.Integer(cursor, "NPCYC");
  Control.NUCYC = Walk.Integer(cursor, "NUCYC");
}

// A list's count, before any of its values is stored.
void CheckListCount(TDatasetWalk& Walk, int32_t Count, std::string_view Name) {
  // Zero passes and gives an empty list. A negative count would quietly do the same if it were let
  // through, as the reading loops run from 1 to the count.
  if (Count < 0)
    Walk.Fail(codes::BadValue,
              ": " + std::string(Name) + " = " + std::to_string(Count) + " is negative");
  if (Count > MaxScheduleEntries)
    Walk.Fail(codes::BadValue, ": " + std::string(Name) + " = " + std::to_string(Count) +
                                   " is more than the " + std::to_string(MaxScheduleEntries) +
                                   " entries a schedule may have");
}

// CREFT: true for ELAPSED.
bool ReadTimeReference(TDatasetWalk& Walk, const TValue& Value) {
  if (!Value.IsText()) Walk.FailAbsent(Value, "CREFT");
  const std::string text = Unquote(Value);
  // Only the first word decides; anything written after it inside the value is let through.
  std::string_view word = Word(text, 0);
  if (word != "ELAPSED" && word != "ABSOLUTE")
    Walk.Fail(codes::BadKeyword, ": CREFT '" + text + "' is neither ELAPSED nor ABSOLUTE");
  return word == "ELAPSED";
}

void ReadStepList(TDatasetWalk& Walk, TValueCursor& Cursor, TScheduleDefinition& Schedule) {
  TMultiLineList list(Walk, Cursor);
  const int32_t count = list.Integer("NSLIST");
  CheckListCount(Walk, count, "NSLIST");
  TValue value;
  for (int64_t k = 1; k <= count; ++k) {
    // A value's name is made only for a message: lists may be long.
    if (!list.Advance(value)) list.FailAt(value, NumberedValue("time step", k, "NSLIST", count));
    int32_t step = 0;
    // The quick path for plain numbers: unquoted text that parses is taken as it is. Everything
    // else goes to Walk.IntegerOf, and only then is the value's name put together. The order of
    // the tests matters, as Raw is parsed only once the value is known to be unquoted text.
    if (!value.IsText() || value.IsQuoted() || ParseInteger(value.Raw, step) != TNumberStatus::Ok)
      step = Walk.IntegerOf(value, NumberedValue("time step", k, "NSLIST", count));
    Schedule.Steps.push_back(step);
  }
}

// The numbers are stored as they stand. StepCycleWithin works out the entries later, when the
// run's last step is known.
void ReadStepCycle(TDatasetWalk& Walk, TValueCursor& Cursor, TScheduleDefinition& Schedule) {
  Schedule.NSMAX = Walk.Integer(Cursor, "NSMAX");
  Schedule.ISTEPI = Walk.Integer(Cursor, "ISTEPI");
  Schedule.ISTEPL = Walk.Integer(Cursor, "ISTEPL");
  Schedule.ISTEPC = Walk.Integer(Cursor, "ISTEPC");
}

// The reference, the scale, the count and the times are all taken from the one list, in that
// order. Times are stored unscaled; TimeListEntries multiplies them by SCALT, so scaling here as
// well would apply the factor twice.
void ReadTimeList(TDatasetWalk& Walk, TValueCursor& Cursor, TScheduleDefinition& Schedule) {
  TMultiLineList list(Walk, Cursor);
  Schedule.Elapsed = ReadTimeReference(Walk, list.Next("CREFT"));
  Schedule.SCALT = Walk.RealOf(list.Next("SCALT"), "SCALT");
  const int32_t count = list.Integer("NTLIST");
  CheckListCount(Walk, count, "NTLIST");
  TValue value;
  for (int64_t k = 1; k <= count; ++k) {
    if (!list.Advance(value)) list.FailAt(value, NumberedValue("time", k, "NTLIST", count));
    double time = 0.0;
    // Same quick path as in ReadStepList: the name for the message is built only when the plain
    // parse does not succeed.
    if (!value.IsText() || value.IsQuoted() || ParseReal(value.Raw, time) != TNumberStatus::Ok)
      time = Walk.RealOf(value, NumberedValue("time", k, "NTLIST", count));
    Schedule.Times.push_back(time);
  }
}

// Stored unscaled and unjudged: TimeCycleEntries refuses an NTCYC below 1, and RunTimeCycle
// applies SCALT to the times and increments.
void ReadTimeCycle(TDatasetWalk& Walk, TValueCursor& Cursor, TScheduleDefinition& Schedule) {
  Schedule.Elapsed = ReadTimeReference(Walk, Cursor.Next());
  Schedule.SCALT = Walk.Real(Cursor, "SCALT");
  Schedule.NTMAX = Walk.Integer(Cursor, "NTMAX");
  Schedule.TIMEI = Walk.Real(Cursor, "TIMEI");
  Schedule.TIMEL = Walk.Real(Cursor, "TIMEL");
  Schedule.TIMEC = Walk.Real(Cursor, "TIMEC");
  Schedule.NTCYC = Walk.Integer(Cursor, "NTCYC");
  Schedule.TCMULT = Walk.Real(Cursor, "TCMULT");
  Schedule.TCMIN = Walk.Real(Cursor, "TCMIN");
  Schedule.TCMAX = Walk.Real(Cursor, "TCMAX");
}

// The type's first two words, compared exactly.
bool TypeOf(std::string_view Type, TScheduleType& Result) {
  const std::string_view unit = Word(Type, 0);
  const std::string_view form = Word(Type, 1);
  // Result is written only when both words are known, so the caller must not use it after false.
  // Words beyond the second are not looked at.
  if (unit != "STEP" && unit != "TIME") return false;
  if (form != "LIST" && form != "CYCLE") return false;
  if (unit == "STEP") {
    Result = form == "LIST" ? TScheduleType::StepList : TScheduleType::StepCycle;
  } else {
    Result = form == "LIST" ? TScheduleType::TimeList : TScheduleType::TimeCycle;
  }
  return true;
}

// Names holds where each name was first given.
void ReadSchedule(TDatasetWalk& Walk, TRunControl& Control,
                  std::unordered_map<std::string, std::string>& Names, int64_t Number,
                  int32_t Count) {
  TValueCursor cursor(Walk.Record());
  TScheduleDefinition schedule;
  schedule.Where = Walk.Source().Where();
  schedule.Name = Unquote(ReadScheduleName(Walk, cursor, Number, Count));
  if (schedule.Name.size() > MaxNameLength)
    Walk.Fail(codes::BadValue, ": the name '" + schedule.Name + "' of schedule " +
                                   std::to_string(Number) + " is longer than " +
                                   std::to_string(MaxNameLength) + " characters");
  // When the name is already there, emplace changes nothing and returns the older element, so
  // first->second is the place of the first definition. The map spares a search through all
  // earlier schedules.
  const auto [first, added] = Names.emplace(schedule.Name, schedule.Where);
  if (!added)
    Walk.Fail(codes::BadValue,
              ": schedule '" + schedule.Name + "' is defined twice, first at " + first->second);
  const std::string type =
      Unquote(Walk.Value(cursor, "the type of schedule " + std::to_string(Number) +
                                     " of NSCH = " + std::to_string(Count)));

  // From here on every message names the schedule.
  const std::string dataset = "6: schedule '" + schedule.Name + "'";
  Walk.Begin(dataset);
  if (!TypeOf(type, schedule.Type))
    Walk.Fail(codes::BadKeyword, ": the type '" + type +
                                     "' is none of STEP LIST, STEP CYCLE, TIME LIST and "
                                     "TIME CYCLE");
  switch (schedule.Type) {
    case TScheduleType::StepList:
      ReadStepList(Walk, cursor, schedule);
      break;
    case TScheduleType::StepCycle:
      ReadStepCycle(Walk, cursor, schedule);
      break;
    case TScheduleType::TimeList:
      ReadTimeList(Walk, cursor, schedule);
      break;
    case TScheduleType::TimeCycle:
      ReadTimeCycle(Walk, cursor, schedule);
      break;
  }
  // Takes the schedule's name out of the messages again; otherwise a failure in the next schedule,
  // or at the end of the dataset, would be reported under this one.
  Walk.Begin("6");
  Control.Schedules.push_back(std::move(schedule));
}

}  // namespace

void ReadTimeControl(TDatasetWalk& Walk, TRunControl& Control) {
  Walk.Begin("6");
  // Steady transport takes its two steps whatever Dataset 6 says: it is not judged then.
  if (Control.SteadyTransport) {
    // The dataset is still passed over, so that the walk can go on with what follows it. Control's
    // schedules and TimeControlWhere stay as they were.
    SkipTimeControl(Walk, Control.Layout, true);
    return;
  }
  if (Control.Layout == TLayout::Version20) {
    ReadControl20(Walk, Control.Control20);
    Control.TimeControlWhere = Control.Control20.Where;
    return;
  }
  const int32_t count = ReadScheduleCount(Walk);
  // Taken before the first schedule is read, because the walk's place moves on with the records.
  // It therefore stands for the dataset's opening and not for its last schedule.
  Control.TimeControlWhere = Walk.Source().Where();
  std::unordered_map<std::string, std::string> names;
  for (int64_t number = 1; number <= count; ++number)
    ReadSchedule(Walk, Control, names, number, count);
  ReadSchedulesEnd(Walk, count);
}

}  // namespace zelvane::reader
