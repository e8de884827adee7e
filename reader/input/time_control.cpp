#include "input/time_control.h"

#include <string>

#include "input/multi_line_list.h"
#include "text/input_error.h"

namespace zelvane::reader {

namespace {

void SkipSchedule(TDatasetWalk& walk, TValueCursor& cursor, int64_t number, int32_t count) {
  const std::string which =
      "schedule " + std::to_string(number) + " of NSCH = " + std::to_string(count);
  const std::string type = Unquote(walk.Value(cursor, "the type of " + which));
  // Only a list runs on over following lines; any other schedule is this one record.
  if (Word(type, 1) != "LIST") return;
  std::string_view unit = Word(type, 0);
  TMultiLineList list(walk, cursor);
  if (unit == "STEP") {
    list.SkipValues(list.Integer("NSLIST"), "NSLIST", "time step");
  } else if (unit == "TIME") {
    list.Next("ELAPSED or ABSOLUTE");
    list.Next("the time scale factor");
    list.SkipValues(list.Integer("NTLIST"), "NTLIST", "time");
  }
}

}  // namespace

bool ReadSteadyTransport(TDatasetWalk& walk) {
  walk.Begin("4");
  TValueCursor cursor(walk.Record());
  return ReadTransportMode(walk, cursor);
}

bool ReadTransportMode(TDatasetWalk& walk, TValueCursor& cursor) {
  walk.Skip(cursor, "the flow mode");
  walk.Skip(cursor, "the flow type");
  const std::string mode = Unquote(walk.Value(cursor, "the transport mode"));
  std::string_view word = Word(mode, 0);
  if (word != "STEADY" && word != "TRANSIENT")
    walk.Fail(codes::BadKeyword,
              ": the transport mode '" + mode + "' is neither STEADY nor TRANSIENT");
  return word == "STEADY";
}

void SkipToDash(TDatasetWalk& walk) {
  for (;;) {
    TValueCursor cursor(walk.Record());
    if (IsDash(cursor.Next())) return;
  }
}

int32_t ReadScheduleCount(TDatasetWalk& walk) {
  TValueCursor first(walk.Record());
  const int32_t count = walk.Integer(first, "NSCH");
  if (count < 0) walk.Fail(codes::BadValue, ": NSCH = " + std::to_string(count) + " is negative");
  return count;
}

TValue ReadScheduleName(TDatasetWalk& walk, TValueCursor& cursor, int64_t number, int32_t count) {
  TValue name = cursor.Next();
  if (IsDash(name))
    walk.Fail(codes::CountMismatch, " has " + Counted(number - 1, "schedule", "schedules") +
                                        " before its '-' record; NSCH = " + std::to_string(count));
  if (!name.IsText()) walk.FailAbsent(name, "the name of schedule " + std::to_string(number));
  return name;
}

void ReadSchedulesEnd(TDatasetWalk& walk, int32_t count) {
  TValueCursor last(walk.Record());
  TValue dash = last.Next();
  if (!IsDash(dash))
    walk.Fail(codes::BadKeyword, ": " + Describe(dash) +
                                     " stands where the '-' record after NSCH = " +
                                     std::to_string(count) + " schedules should stand");
}

void SkipTimeControl(TDatasetWalk& walk, TLayout layout, bool steadyTransport) {
  walk.Begin("6");
  if (layout == TLayout::Version20) {
    walk.Record();
    return;
  }
  // Steady transport takes no schedules: whatever stands before the "-" record is skipped.
  if (steadyTransport) {
    SkipToDash(walk);
    return;
  }
  const int32_t count = ReadScheduleCount(walk);
  for (int64_t number = 1; number <= count; ++number) {
    TValueCursor cursor(walk.Record());
    ReadScheduleName(walk, cursor, number, count);
    SkipSchedule(walk, cursor, number, count);
  }
  ReadSchedulesEnd(walk, count);
}

}  // namespace zelvane::reader
