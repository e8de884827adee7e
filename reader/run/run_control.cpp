#include "run/run_control.h"

#include "input/dataset_counts.h"
#include "input/dataset_walk.h"
#include "input/mesh_shape.h"
#include "input/time_control.h"
#include "run/run_parameters.h"
#include "run/schedule_records.h"
#include "text/file_names.h"
#include "text/input_error.h"
#include "text/record_source.h"

namespace zelvane::reader {

namespace {

// The first word of a keyword value of Dataset 4, which must be First or Second.
std::string_view Keyword(TDatasetWalk& walk, const TValue& value, std::string_view name,
                         std::string_view first, std::string_view second) {
  if (!value.IsText()) walk.FailAbsent(value, name);
  const std::string text = Unquote(value);
  const std::string_view word = Word(text, 0);
  if (word == first) return first;
  if (word == second) return second;
  walk.Fail(codes::BadKeyword, ": " + std::string(name) + " '" + text + "' is neither " +
                                   std::string(first) + " nor " + std::string(second));
}

void ReadModes(TDatasetWalk& walk, TRunControl& control) {
  walk.Begin("4");
  const std::string_view record = walk.Record();
  // The library's own check of the transport mode comes first, so that its messages stay.
  TValueCursor cursor(record);
  control.SteadyTransport = ReadTransportMode(walk, cursor);

  TValueCursor flowCursor(record);
  flowCursor.Next();
  const TValue flow = flowCursor.Next();
  control.SteadyFlow = Keyword(walk, flow, "the flow mode", "STEADY", "TRANSIENT") == "STEADY";
  // Steady transport is solved once, on a steady pressure.
  if (control.SteadyTransport && !control.SteadyFlow)
    walk.Fail(codes::BadKeyword,
              ": steady transport needs steady flow, but the flow mode is '" + Unquote(flow) + "'");
  control.Start = Keyword(walk, cursor.Next(), "the start", "COLD", "WARM") == "COLD"
                      ? TRunStart::Cold
                      : TRunStart::Warm;
}

// The datasets after Dataset 6 when the typed reading of Dataset 6 failed: a fresh walk
// passes Dataset 6 as the library does, which asks nothing of a schedule's details.
void ReadParametersPastTimeControl(const std::string& inputFile, const TRunControl& control,
                                   int dimensions, TRunParameters& parameters) {
  TRecordSource source;
  TDatasetWalk walk(source);
  try {
    source.Open(inputFile, FolderOfName(inputFile));
    walk.Begin("1");
    walk.SkipRecords(2);
    ReadModelVersion(walk);
    ReadMeshShape(walk);
    ReadCounts(walk);
    ReadSteadyTransport(walk);
    walk.Begin("5");
    walk.Record();
    SkipTimeControl(walk, control.Layout, control.SteadyTransport);
  } catch (const EInputError&) {
    return;
  }
  ReadSolverAndFluid(walk, control.Layout, control.Counts.NOBS, dimensions, parameters);
}

}  // namespace

TRunControl ReadRunControl(const std::string& inputFile) {
  TRecordSource source;
  source.Open(inputFile, FolderOfName(inputFile));
  TDatasetWalk walk(source);

  walk.Begin("1");
  TRunControl control;
  control.Titles[0] = std::string(walk.Record());
  control.Titles[1] = std::string(walk.Record());
  control.Layout = ReadModelVersion(walk, control.ModelName);
  const TMeshShape mesh = ReadMeshShape(walk);
  control.Counts = ReadCounts(walk);
  const TDatasetCounts& counts = control.Counts;
  // As with the library, a negative count is the caller's to refuse; the mesh cannot be
  // checked against it, and the datasets up to 6 do not depend on it.
  if (counts.NN >= 0 && counts.NE >= 0 && counts.NPBC >= 0 && counts.NUBC >= 0)
    CheckMeshCounts(walk, mesh, counts.NN, counts.NE);

  ReadModes(walk, control);
  walk.Begin("5");
  ReadFactors(walk.Record(), control.Parameters);
  try {
    ReadTimeControl(walk, control);
  } catch (const EInputError& error) {
    // Only a run with time-dependent boundary files needs its time steps: the caller decides
    // whether this matters.
    control.TimeControlFailure = error.what();
    ReadParametersPastTimeControl(inputFile, control, mesh.Dimensions, control.Parameters);
    return control;
  }
  ReadSolverAndFluid(walk, control.Layout, counts.NOBS, mesh.Dimensions, control.Parameters);
  return control;
}

}  // namespace zelvane::reader
