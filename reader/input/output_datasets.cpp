#include "input/output_datasets.h"

#include <string>

#include "input/multi_line_list.h"
#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {

namespace {

// 8B and 8C: a count, then up to nine column codes, ended by "-" unless there are nine.
void SkipColumnCodes(TDatasetWalk& walk, std::string_view dataset, std::string_view countName) {
  constexpr int MaxCodes = 9;
  walk.Begin(dataset);
  TValueCursor cursor(walk.Record());
  walk.Skip(cursor, countName);
  for (int given = 0; given < MaxCodes; ++given) {
    TValue value = cursor.Next();
    if (IsDash(value)) return;
    if (value.Kind == TValueKind::End)
      walk.Fail(codes::BadValue, ": the column codes are not ended by '-'");
    if (value.Kind == TValueKind::Unclosed) walk.FailAbsent(value, "a column code");
  }
}

bool IsZero(const TValue& value) {
  int32_t number = 0;
  return value.IsText() && !value.IsQuoted() &&
         ParseInteger(value.Raw, number) == TNumberStatus::Ok && number == 0;
}

// The 2.0 layout: NOBCYC, NOBS node numbers and a 0, over as many lines as they take.
void SkipObservationNodes(TDatasetWalk& walk, int32_t nobs) {
  TValueCursor cursor(walk.Record());
  TMultiLineList list(walk, cursor);
  list.Next("NOBCYC");
  const std::string stated = "Dataset 3 says NOBS = " + std::to_string(nobs);
  TValue node;
  for (int64_t k = 1; k <= nobs;) {
    if (!list.Advance(node)) list.FailAt(node, NumberedValue("observation node", k, "NOBS", nobs));
    if (IsZero(node))
      walk.Fail(codes::CountMismatch, " has " +
                                          Counted(k - 1, "observation node", "observation nodes") +
                                          " before its 0; " + stated);
    // Repeated copies of a node that is not 0.
    k += 1 + list.SkipRepeated(nobs - k);
  }
  TValue end = list.Next("the 0 after the observation nodes");
  if (!IsZero(end))
    walk.Fail(codes::CountMismatch, " has more observation nodes before its 0 (" + Describe(end) +
                                        " follows the last); " + stated);
}

// The 2.1 and 2.2 layouts: NOBLIN, NOBS point records and a "-" record.
void SkipObservationPoints(TDatasetWalk& walk, int32_t nobs) {
  walk.Record();
  const std::string stated = "Dataset 3 says NOBS = " + std::to_string(nobs);
  for (int64_t k = 1; k <= nobs; ++k) {
    TValueCursor cursor(walk.Record());
    if (IsDash(cursor.Next()))
      walk.Fail(codes::CountMismatch,
                " has " + Counted(k - 1, "observation point", "observation points") +
                    " before its '-' record; " + stated);
  }
  TValueCursor cursor(walk.Record());
  TValue dash = cursor.Next();
  if (!IsDash(dash))
    walk.Fail(codes::BadKeyword, ": " + Describe(dash) +
                                     " stands where the '-' record after the observation "
                                     "points should stand; " +
                                     stated);
}

}  // namespace

void SkipOutputControls(TDatasetWalk& walk, TLayout layout, int32_t nobs) {
  walk.Begin("8A");
  walk.Record();
  SkipColumnCodes(walk, "8B", "NCOLPR");
  SkipColumnCodes(walk, "8C", "LCOLPR");
  if (nobs > 0) {
    walk.Begin("8D");
    if (layout == TLayout::Version20) {
      SkipObservationNodes(walk, nobs);
    } else {
      SkipObservationPoints(walk, nobs);
    }
  }
  if (layout == TLayout::Version22) {
    walk.Begin("8E");
    walk.Record();
  }
}

}  // namespace zelvane::reader
