// What an input file says about its run in time: the model's name, the layout, the counts of
// Dataset 3, the flow and transport modes and the start of Dataset 4, and the time step control
// of Dataset 6; and beside them the run's parameters of Datasets 5 to 13. The checker reads it beside the boundary lists, so that each printed time step
// is compared against the values that were in force when the model solved it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "input/boundary_input.h"
#include "input/model_version.h"
#include "run/run_parameters.h"

namespace zelvane::reader {

enum class TScheduleType { StepList, StepCycle, TimeList, TimeCycle };

// The most entries one schedule may have: a list's count above it ends the reading before its
// values are stored, so that "2000000000*0" cannot take the machine's memory.
inline constexpr int64_t MaxScheduleEntries = 10'000'000;

// One schedule of Dataset 6 (2.1 and 2.2 layouts) with its values typed as written. What the
// values produce (sorting, cycles, scaling) is TRunTiming's business.
struct TScheduleDefinition {
  std::string Name;  // case-sensitive, as written
  TScheduleType Type = TScheduleType::StepList;
  // Where the schedule's record starts, for messages: "model.inp, line 9".
  std::string Where;

  // 'STEP LIST': the NSLIST steps in the order written.
  std::vector<int32_t> Steps;
  // 'STEP CYCLE'
  int32_t NSMAX = 0;
  int32_t ISTEPI = 0;
  int32_t ISTEPL = 0;
  int32_t ISTEPC = 0;
  // 'TIME LIST' and 'TIME CYCLE': CREFT (ELAPSED, else ABSOLUTE) and SCALT.
  bool Elapsed = true;
  double SCALT = 1.0;
  // 'TIME LIST': the NTLIST times as written, not yet scaled.
  std::vector<double> Times;
  // 'TIME CYCLE'
  int32_t NTMAX = 0;
  double TIMEI = 0.0;
  double TIMEL = 0.0;
  double TIMEC = 0.0;
  int32_t NTCYC = 0;
  double TCMULT = 0.0;
  double TCMIN = 0.0;
  double TCMAX = 0.0;
};

// The single record of Dataset 6 in the 2.0 layout.
struct TTimeControl20 {
  int32_t ITMAX = 0;
  double DELT = 0.0;
  double TMAX = 0.0;
  int32_t ITCYC = 0;
  double DTMULT = 0.0;
  double DTMAX = 0.0;
  int32_t NPCYC = 0;
  int32_t NUCYC = 0;
  std::string Where;
};

enum class TRunStart { Cold, Warm };

struct TRunControl {
  // Dataset 1's two title lines as they stand, which the model prints atop its node file.
  std::array<std::string, 2> Titles;
  std::string ModelName;  // the first word of Dataset 2A ("HALVO")
  TLayout Layout = TLayout::Version22;
  TDatasetCounts Counts;
  bool SteadyFlow = false;
  bool SteadyTransport = false;  // always with steady flow
  TRunStart Start = TRunStart::Cold;
  // Dataset 6: the 2.0 layout's record, or the schedules of the 2.1 and 2.2 layouts in file
  // order (none for steady transport, whose Dataset 6 is skipped up to its "-" record).
  TTimeControl20 Control20;
  std::vector<TScheduleDefinition> Schedules;
  // Why Dataset 6 cannot give the run's time steps, as "model.inp, line 9: Dataset 6: ...", or
  // empty. Kept rather than thrown: only a run with time-dependent boundary files needs the
  // time steps, and the library does not judge a schedule's details either.
  std::string TimeControlFailure;
  // Where Dataset 6 starts ("model.inp, line 9"), for messages about it as a whole; empty
  // for steady transport, which takes nothing from it.
  std::string TimeControlWhere;
  // The factors, solver controls, fluid density and gravity (Datasets 5 to 13).
  TRunParameters Parameters;
};

// Reads Datasets 1 to 6 of InputFile, and the run's parameters as far as Dataset 13 (opened as
// given: a full path, or a name found through the working directory; the files it inserts
// relative to its folder). Throws EInputError, with the reader library's messages, for what is
// wrong before Dataset 6; and for a Dataset 4 whose flow mode (second value) or transport mode
// (third value) is neither STEADY nor TRANSIENT, or whose fourth value is neither COLD nor
// WARM (first word of each, compared exactly), or that gives steady transport with transient
// flow.
TRunControl ReadRunControl(const std::string& InputFile);

}  // namespace zelvane::reader
