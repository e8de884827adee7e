/*
 * Drives one pass over an input file: each step takes its records from the same source and leaves
 * it at the next dataset, so the calls must follow the file's order. What early steps return
 * (layout, mesh, counts, steady transport) tells later ones how to read or skip their records.
 * ReadBoundaryInput reports failure by exception; ReadInputFile wraps it and turns each exception
 * into a code and a text.
 */
#include "input/input_walk.h"

#include "input/boundary_lists.h"
#include "input/dataset_counts.h"
#include "input/dataset_walk.h"
#include "input/mesh_shape.h"
#include "input/model_version.h"
#include "input/node_element_datasets.h"
#include "input/output_datasets.h"
#include "input/time_control.h"
#include "text/file_names.h"
#include "text/input_error.h"
#include "text/record_source.h"

namespace zelvane::reader {

namespace {

// One record is passed over for each name; Begin comes before Record so that a file ending here is
// reported under the right dataset.
void SkipSingleRecords(TDatasetWalk& Walk, std::initializer_list<std::string_view> Datasets) {
  for (std::string_view dataset : Datasets) {
    Walk.Begin(dataset);
    Walk.Record();
  }
}

}  // namespace

TBoundaryInput ReadBoundaryInput(const std::string& FileName, std::size_t BufferSize) {
  TRecordSource source(BufferSize);
  source.Open(FileName, FolderOfName(FileName));
  TDatasetWalk walk(source);

  // The two title lines are taken as they stand.
  walk.Begin("1");
  walk.SkipRecords(2);
  const TLayout layout = ReadModelVersion(walk);
  const TMeshShape mesh = ReadMeshShape(walk);

  TBoundaryInput input;
  input.Counts = ReadCounts(walk);
  // A reference into input, which ReadBoundaryLists later extends with the lists while the counts
  // stay as read.
  const TDatasetCounts& counts = input.Counts;
  // The model itself stops at a negative count; the caller refuses it as a range error.
  if (counts.NN < 0 || counts.NE < 0 || counts.NPBC < 0 || counts.NUBC < 0) return input;
  CheckMeshCounts(walk, mesh, counts.NN, counts.NE);

  const bool steadyTransport = ReadSteadyTransport(walk);
  SkipSingleRecords(walk, {"5"});
  SkipTimeControl(walk, layout, steadyTransport);
  SkipSingleRecords(walk, {"7A", "7B", "7C"});
  SkipOutputControls(walk, layout, counts.NOBS);
  SkipSingleRecords(walk, {"9", "10", "11", "12", "13"});
  SkipNodesAndElements(walk, mesh.Dimensions, counts.NN, counts.NE);
  ReadBoundaryLists(walk, input);
  return input;
}

TInputReading ReadInputFile(const std::string& fileName) noexcept {
  TInputReading reading;
  try {
    // The assignment happens only when the whole walk succeeds, so after an exception Input still
    // has its empty lists and not a partly filled one.
    reading.Input = ReadBoundaryInput(fileName);
  } catch (const EInputError& error) {
    reading.ErrorCode = error.Code();
    // Without memory for the account, the code alone still says what went wrong.
    try {
      reading.Account = error.what();
    } catch (...) {
    }
  } catch (...) {
    reading.ErrorCode = codes::InternalFailure;
    // Making the text may itself run out of memory, and an exception leaving this noexcept
    // function would end the process.
    try {
      reading.Account = "the library ran out of memory or failed inside";
    } catch (...) {
    }
  }
  return reading;
}

}  // namespace zelvane::reader
