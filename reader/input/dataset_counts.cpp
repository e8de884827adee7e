/*
 * Takes the counts from one record by position through a single cursor, so the order of the reads
 * must stay the order of the values in the file.
 */
#include "input/dataset_counts.h"

namespace zelvane::reader {

TDatasetCounts ReadCounts(TDatasetWalk& Walk) {
  Walk.Begin("3");
  TValueCursor cursor(Walk.Record());
  TDatasetCounts counts;
  counts.NN = Walk.Integer(cursor, "NN");
  counts.NE = Walk.Integer(cursor, "NE");
  counts.NPBC = Walk.Integer(cursor, "NPBC");
  counts.NUBC = Walk.Integer(cursor, "NUBC");
  counts.NSOP = Walk.Integer(cursor, "NSOP");
  counts.NSOU = Walk.Integer(cursor, "NSOU");
  counts.NOBS = Walk.Integer(cursor, "NOBS");
  return counts;
}

}  // namespace zelvane::reader
