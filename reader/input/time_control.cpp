/*
 * Reads the transport mode of Dataset 4 and steps over Dataset 6. The mode must be known first,
 * because with steady transport SkipTimeControl runs to the "-" record instead of counting
 * schedules. Otherwise it takes NSCH, then a name and the rest of the schedule NSCH times, then
 * the closing "-" record. The public pieces let another walk do the same steps while keeping the
 * values.
 */
#include "input/time_control.h"

#include <string>

#include "input/multi_line_list.h"
#include "text/input_error.h"

namespace zelvane::reader {

namespace {

// Cursor must stand just after the schedule's name, as ReadScheduleName leaves it.
void SkipSchedule(TDatasetWalk& Walk, TValueCursor& Cursor, int64_t Number, int32_t Count) {
  const std::string which =
      "schedule " + std::to_string(Number) + " of NSCH = " + std::to_string(Count);
  const std::string type = Unquote(Walk.Value(Cursor, "the type of " + which));
  // Only a list runs on over following lines; any other schedule is this one record.
  if (Word(type, 1) != "LIST") return;
  std::string_view unit = Word(type, 0);
  TMultiLineList list(Walk, Cursor);
  if (unit == "STEP") {
    // The count is read from the list first, as the argument, so SkipValues starts at the first
    // step.
    list.SkipValues(list.Integer("NSLIST"), "NSLIST", "time step");
  } else if (unit == "TIME") {
    // A time list has two more values before its count than a step list; they must be taken or the
    // scale factor would be read as NTLIST.
    list.Next("ELAPSED or ABSOLUTE");
    list.Next("the time scale factor");
    list.SkipValues(list.Integer("NTLIST"), "NTLIST", "time");
  }
}

}  // namespace

bool ReadSteadyTransport(TDatasetWalk& Walk) {
  Walk.Begin("4");
  TValueCursor cursor(Walk.Record());
  return ReadTransportMode(Walk, cursor);
}

bool ReadTransportMode(TDatasetWalk& Walk, TValueCursor& Cursor) {
  Walk.Skip(Cursor, "the flow mode");
  Walk.Skip(Cursor, "the flow type");
  const std::string mode = Unquote(Walk.Value(Cursor, "the transport mode"));
  std::string_view word = Word(mode, 0);
  if (word != "STEADY" && word != "TRANSIENT")
    Walk.Fail(codes::BadKeyword,
              ": the transport mode '" + mode + "' is neither STEADY nor TRANSIENT");
  return word == "STEADY";
}

void SkipToDash(TDatasetWalk& Walk) {
  for (;;) {
    TValueCursor cursor(Walk.Record());
    if (IsDash(cursor.Next())) return;
  }
}

int32_t ReadScheduleCount(TDatasetWalk& Walk) {
  TValueCursor first(Walk.Record());
  const int32_t count = Walk.Integer(first, "NSCH");
  if (count < 0) Walk.Fail(codes::BadValue, ": NSCH = " + std::to_string(count) + " is negative");
  return count;
}

TValue ReadScheduleName(TDatasetWalk& Walk, TValueCursor& Cursor, int64_t Number, int32_t Count) {
  TValue name = Cursor.Next();
  // Tested before the name itself, so that a "-" that comes early is reported as a wrong count: at
  // Number = 3 the message says 2 schedules.
  if (IsDash(name))
    Walk.Fail(codes::CountMismatch, " has " + Counted(Number - 1, "schedule", "schedules") +
                                        " before its '-' record; NSCH = " + std::to_string(Count));
  if (!name.IsText()) Walk.FailAbsent(name, "the name of schedule " + std::to_string(Number));
  return name;
}

void ReadSchedulesEnd(TDatasetWalk& Walk, int32_t Count) {
  TValueCursor last(Walk.Record());
  TValue dash = last.Next();
  if (!IsDash(dash))
    Walk.Fail(codes::BadKeyword, ": " + Describe(dash) +
                                     " stands where the '-' record after NSCH = " +
                                     std::to_string(Count) + " schedules should stand");
}

void SkipTimeControl(TDatasetWalk& Walk, TLayout Layout, bool SteadyTransport) {
  Walk.Begin("6");
  // In this layout the dataset is a single record, with no schedules and no "-" to look for.
  if (Layout == TLayout::Version20) {
    Walk.Record();
    return;
  }
  // Steady transport takes no schedules: whatever stands before the "-" record is skipped.
  if (SteadyTransport) {
    SkipToDash(Walk);
    return;
  }
  const int32_t count = ReadScheduleCount(Walk);
  for (int64_t number = 1; number <= count; ++number) {
    // Each schedule starts on a new record. A list that ran on has already taken its further lines
    // from the source, so this is the record after them.
    TValueCursor cursor(Walk.Record());
    ReadScheduleName(Walk, cursor, number, count);
    SkipSchedule(Walk, cursor, number, count);
  }
  ReadSchedulesEnd(Walk, count);
}

}  // namespace zelvane::reader
