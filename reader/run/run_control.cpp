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
std::string_view Keyword(TDatasetWalk& Walk, const TValue& Value, std::string_view Name,
                         std::string_view First, std::string_view Second) {
  if (!Value.IsText()) Walk.FailAbsent(Value, Name);
  const std::string text = Unquote(Value);
  const std::string_view word = Word(text, 0);
  if (word == First) return First;
  if (word == Second) return Second;
  Walk.Fail(codes::BadKeyword, ": " + std::string(Name) + " '" + text + "' is neither " +
                                   std::string(First) + " nor " + std::string(Second));
}

void ReadModes(TDatasetWalk& Walk, TRunControl& Control) {
  Walk.Begin("4");
  const std::string_view record = Walk.Record();
  // The library's own check of the transport mode comes first, so that its messages stay.
  TValueCursor cursor(record);
  Control.SteadyTransport = ReadTransportMode(Walk, cursor);

  TValueCursor flowCursor(record);
  flowCursor.Next();
  const TValue flow = flowCursor.Next();
  Control.SteadyFlow = Keyword(Walk, flow, "the flow mode", "STEADY", "TRANSIENT") == "STEADY";
  // Steady transport is solved once, on a steady pressure.
  if (Control.SteadyTransport && !Control.SteadyFlow)
    Walk.Fail(codes::BadKeyword,
              ": steady transport needs steady flow, but the flow mode is '" + Unquote(flow) + "'");
  Control.Start = Keyword(Walk, cursor.Next(), "the start", "COLD", "WARM") == "COLD"
                      ? TRunStart::Cold
                      : TRunStart::Warm;
}

// The datasets after Dataset 6 when the typed reading of Dataset 6 failed: a fresh walk
// passes Dataset 6 as the library does, which asks nothing of a schedule's details.
void ReadParametersPastTimeControl(const std::string& InputFile, const TRunControl& Control,
                                   int Dimensions, TRunParameters& Parameters) {
  TRecordSource source;
  TDatasetWalk walk(source);
  try {
    source.Open(InputFile, FolderOfName(InputFile));
    walk.Begin("1");
    walk.SkipRecords(2);
    ReadModelVersion(walk);
    ReadMeshShape(walk);
    ReadCounts(walk);
    ReadSteadyTransport(walk);
    walk.Begin("5");
    walk.Record();
    SkipTimeControl(walk, Control.Layout, Control.SteadyTransport);
  } catch (const EInputError&) {
    return;
  }
  ReadSolverAndFluid(walk, Control.Layout, Control.Counts.NOBS, Dimensions, Parameters);
}

}  // namespace

TRunControl ReadRunControl(const std::string& InputFile) {
  TRecordSource source;
  source.Open(InputFile, FolderOfName(InputFile));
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
    ReadParametersPastTimeControl(InputFile, control, mesh.Dimensions, control.Parameters);
    return control;
  }
  ReadSolverAndFluid(walk, control.Layout, counts.NOBS, mesh.Dimensions, control.Parameters);
  return control;
}

}  // namespace zelvane::reader
