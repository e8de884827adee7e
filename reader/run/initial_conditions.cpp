#include "run/initial_conditions.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>

#include "input/dataset_walk.h"
#include "input/multi_line_list.h"
#include "text/file_names.h"
#include "text/input_error.h"
#include "text/record_source.h"
#include "text/value_number.h"

namespace zelvane::reader {

namespace {

// The next record, or an error saying what the file ended before.
std::string_view RecordBefore(TDatasetWalk& Walk, std::string_view What) {
  std::string_view record;
  if (!Walk.Source().TryNextRecord(record))
    Walk.Fail(codes::EndOfFile, ": the file ends before " + std::string(What));
  return record;
}

// One array of a restart file: it starts on a record of its own and goes on over as many lines
// as its count needs, however many values the model put on each.
struct TArray {
  std::string_view Label;      // what errors name it
  std::string_view CountName;  // "NN", "NSOP + 1", ...
  int64_t Count;
};

// "this array of NN = 3 values"
std::string ArrayWhole(const TArray& Array) {
  return "this array of " + std::string(Array.CountName) + " = " +
         Counted(Array.Count, "value", "values");
}

// Only counted: restart files of large models hold millions of these values, and nothing in
// them is compared.
void SkipArray(TDatasetWalk& Walk, const TArray& Array) {
  if (Array.Count == 0) return;
  Walk.Begin(Array.Label);
  TValueCursor cursor(RecordBefore(Walk, ArrayWhole(Array)));
  TMultiLineList list(Walk, cursor);
  list.SkipValues(static_cast<int32_t>(Array.Count), Array.CountName, "value");
}

// Gives each value of the array to Take(value, number), number counting from 1.
template <typename TTake>
void ReadArray(TDatasetWalk& Walk, const TArray& Array, TTake&& Take) {
  if (Array.Count == 0) return;
  Walk.Begin(Array.Label);
  TValueCursor cursor(RecordBefore(Walk, ArrayWhole(Array)));
  TMultiLineList list(Walk, cursor);
  for (int64_t k = 1; k <= Array.Count; ++k) {
    TValue value;
    if (!list.Advance(value))
      list.FailAt(value, NumberedValue("value", k, Array.CountName, Array.Count));
    Take(value, k);
  }
}

[[noreturn]] void FailValue(TDatasetWalk& Walk, const TArray& Array, const TValue& Value,
                            int64_t Number, std::string_view Expected) {
  const std::string name = NumberedValue("value", Number, Array.CountName, Array.Count);
  if (Value.Kind == TValueKind::Null) Walk.Fail(codes::BadValue, ": " + name + " is a null value");
  Walk.Fail(codes::BadValue,
            ": " + name + " is " + Describe(Value) + ", not " + std::string(Expected));
}

std::vector<double> ReadReals(TDatasetWalk& Walk, const TArray& Array) {
  std::vector<double> reals;
  // The count is the input file's: a wrong one must not reserve memory the file does not fill.
  reals.reserve(static_cast<std::size_t>(std::min<int64_t>(Array.Count, 1 << 16)));
  ReadArray(Walk, Array, [&](const TValue& Value, int64_t Number) {
    double real = 0.0;
    if (Value.Kind != TValueKind::Text || Value.IsQuoted() ||
        ParseReal(Value.Raw, real) != TNumberStatus::Ok)
      FailValue(Walk, Array, Value, Number, "a number");
    reals.push_back(real);
  });
  return reals;
}

std::vector<int32_t> ReadStateFlags(TDatasetWalk& Walk, const TArray& Array) {
  std::vector<int32_t> flags;
  flags.reserve(static_cast<std::size_t>(std::min<int64_t>(Array.Count, 1 << 16)));
  ReadArray(Walk, Array, [&](const TValue& Value, int64_t Number) {
    int32_t flag = 0;
    if (Value.Kind != TValueKind::Text || Value.IsQuoted() ||
        ParseInteger(Value.Raw, flag) != TNumberStatus::Ok || flag < -1 || flag > 2)
      FailValue(Walk, Array, Value, Number,
                "a state flag: -1 (set by the user's own code), 0 or 1 (active), 2 (inactive)");
    flags.push_back(flag);
  });
  return flags;
}

// A record 'NONUNIFORM' and NN values, as the model writes them at the end of a run; or
// 'UNIFORM' and one value, as a modeller writes an initial-conditions file.
void SkipNodeValues(TDatasetWalk& Walk, std::string_view Label, int32_t NN) {
  Walk.Begin(Label);
  TValueCursor cursor(RecordBefore(Walk, "the 'NONUNIFORM' record"));
  const TValue keyword = Walk.Value(cursor, "'NONUNIFORM'");
  const std::string_view word = Word(keyword.Raw, 0);
  if (word == "NONUNIFORM") {
    SkipArray(Walk, {Label, "NN", NN});
  } else if (word == "UNIFORM") {
    TValueCursor value(RecordBefore(Walk, "the value after 'UNIFORM'"));
    Walk.Skip(value, "the value after 'UNIFORM'");
  } else {
    Walk.Fail(codes::BadKeyword,
              ": " + Describe(keyword) + " stands where 'NONUNIFORM' (or 'UNIFORM') should stand");
  }
}

// Counts that come from the input file's Dataset 3. The model itself stops at a negative one.
void CheckCounts(const std::string& FileName, const TDatasetCounts& Counts) {
  const std::pair<std::string_view, int32_t> named[] = {{"NN", Counts.NN},
                                                        {"NSOP", Counts.NSOP},
                                                        {"NSOU", Counts.NSOU},
                                                        {"NPBC", Counts.NPBC},
                                                        {"NUBC", Counts.NUBC}};
  for (const auto& [name, count] : named) {
    if (count >= 0 && count < std::numeric_limits<int32_t>::max()) continue;
    throw EInputError(codes::CountMismatch,
                      FileName + ": the restart cannot be read for an input file whose Dataset 3 " +
                          "says " + std::string(name) + " = " + std::to_string(count));
  }
}

// A restart file opened already, its counts checked.
TRestartState ReadRestartState(TRecordSource& source, const TDatasetCounts& Counts) {
  // The model writes these files without datasets: errors name the array instead.
  source.SetDatasetPrefix("");
  source.SetDataset("the first record (TSEC DELTP DELTU IT TSTART)");
  TDatasetWalk walk(source);

  TRestartState state;
  TValueCursor first(RecordBefore(walk, "this record"));
  state.TSEC = walk.Real(first, "TSEC");
  state.DELTP = walk.Real(first, "DELTP");
  state.DELTU = walk.Real(first, "DELTU");
  state.IT = walk.Integer(first, "IT");
  state.TSTART = walk.Real(first, "TSTART");

  const int32_t nn = Counts.NN;
  SkipNodeValues(walk, "the pressures", nn);
  SkipNodeValues(walk, "the concentrations", nn);
  for (std::string_view label :
       {"the earlier pressures", "the earlier concentrations", "the storage array",
        "the density factors", "the saturations", "the fluid source rates",
        "the inflow concentrations"})
    SkipArray(walk, {label, "NN", nn});
  SkipArray(walk, {"the first fluid-source array", "NSOP + 1", int64_t{Counts.NSOP} + 1});
  SkipArray(walk, {"the second fluid-source array", "NSOP + 1", int64_t{Counts.NSOP} + 1});
  SkipArray(walk, {"the reals between the source arrays", "NN", nn});
  SkipArray(walk, {"the first solute/energy-source array", "NSOU + 1", int64_t{Counts.NSOU} + 1});
  SkipArray(walk, {"the second solute/energy-source array", "NSOU + 1", int64_t{Counts.NSOU} + 1});

  state.PBC = ReadReals(walk, {"the specified pressures (PBC)", "NPBC", Counts.NPBC});
  SkipArray(walk, {"the specified pressures' inflow concentrations", "NPBC", Counts.NPBC});
  state.PressureStates =
      ReadStateFlags(walk, {"the specified pressures' state flags", "NPBC", Counts.NPBC});
  // The labels hold whatever the model's memory held there (32745, 684793024): only counted.
  SkipArray(walk, {"the specified pressures' labels", "NPBC", Counts.NPBC});

  state.UBC = ReadReals(walk, {"the specified concentrations (UBC)", "NUBC", Counts.NUBC});
  state.ConcentrationStates =
      ReadStateFlags(walk, {"the specified concentrations' state flags", "NUBC", Counts.NUBC});
  SkipArray(walk, {"the specified concentrations' labels", "NUBC", Counts.NUBC});
  // The label lines that end the file name the boundary conditions for people; nothing here
  // needs them.
  return state;
}

}  // namespace

double ReadStartingTime(const std::string& Path, const std::string& InsertFolder) {
  TRecordSource source;
  source.Open(Path, InsertFolder);
  return ReadStartingTime(source);
}

double ReadStartingTime(TRecordSource& Opened) {
  Opened.SetDatasetPrefix("ICS Dataset ");
  Opened.SetDataset("1");
  TDatasetWalk walk(Opened);
  TValueCursor cursor(RecordBefore(walk, "its first record, which holds the starting time TICS"));
  return walk.Real(cursor, "TICS");
}

TRestartState ReadRestartFile(const std::string& Path, const std::string& InsertFolder,
                              const TDatasetCounts& Counts) {
  CheckCounts(FileNameOf(SystemPathOf(Path).filename()), Counts);
  TRecordSource source;
  source.Open(Path, InsertFolder);
  return ReadRestartState(source, Counts);
}

TRestartState ReadRestartFile(TRecordSource& Opened, const TDatasetCounts& Counts) {
  CheckCounts(Opened.Name(), Counts);
  return ReadRestartState(Opened, Counts);
}

}  // namespace zelvane::reader
