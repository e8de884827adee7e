#include "input/dataset_counts.h"

namespace zelvane::reader {

TDatasetCounts ReadCounts(TDatasetWalk& walk) {
  walk.Begin("3");
  TValueCursor cursor(walk.Record());
  TDatasetCounts counts;
  counts.NN = walk.Integer(cursor, "NN");
  counts.NE = walk.Integer(cursor, "NE");
  counts.NPBC = walk.Integer(cursor, "NPBC");
  counts.NUBC = walk.Integer(cursor, "NUBC");
  counts.NSOP = walk.Integer(cursor, "NSOP");
  counts.NSOU = walk.Integer(cursor, "NSOU");
  counts.NOBS = walk.Integer(cursor, "NOBS");
  return counts;
}

}  // namespace zelvane::reader
