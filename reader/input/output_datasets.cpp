/*
 * Steps over Datasets 8A to 8E so that the walk ends just before Dataset 9. SkipOutputControls
 * takes them in file order and uses the layout to choose the form of 8D and to tell whether 8E is
 * there. NOBS, from Dataset 3, must match what 8D holds, because a wrong count would shift every
 * dataset after it.
 */
#include "input/output_datasets.h"

#include <string>

#include "input/multi_line_list.h"
#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {

namespace {

// 8B and 8C: a count, then up to nine column codes, ended by "-" unless there are nine.
void SkipColumnCodes(TDatasetWalk& Walk, std::string_view Dataset, std::string_view CountName) {
  constexpr int MaxCodes = 9;
  Walk.Begin(Dataset);
  TValueCursor cursor(Walk.Record());
  Walk.Skip(cursor, CountName);
  // After a ninth code the loop ends without looking for a "-". A null value uses up one of the
  // nine places.
  for (int given = 0; given < MaxCodes; ++given) {
    TValue value = cursor.Next();
    if (IsDash(value)) return;
    if (value.Kind == TValueKind::End)
      Walk.Fail(codes::BadValue, ": the column codes are not ended by '-'");
    if (value.Kind == TValueKind::Unclosed) Walk.FailAbsent(value, "a column code");
  }
}

// A quoted '0', a null value and text that is no integer are all not zero here.
bool IsZero(const TValue& Value) {
  int32_t number = 0;
  return Value.IsText() && !Value.IsQuoted() &&
         ParseInteger(Value.Raw, number) == TNumberStatus::Ok && number == 0;
}

// The 2.0 layout: NOBCYC, NOBS node numbers and a 0, over as many lines as they take.
void SkipObservationNodes(TDatasetWalk& Walk, int32_t NOBS) {
  // The list keeps a reference to this cursor and refills it line by line, so the cursor must
  // outlive the list.
  TValueCursor cursor(Walk.Record());
  TMultiLineList list(Walk, cursor);
  list.Next("NOBCYC");
  const std::string stated = "Dataset 3 says NOBS = " + std::to_string(NOBS);
  TValue node;
  // k is the number of the node about to be read. With NOBS = 5 and the values 3*7 8 9 0, it goes
  // 1, 4, 5, 6, and the 0 is left for the check after the loop.
  for (int64_t k = 1; k <= NOBS;) {
    if (!list.Advance(node)) list.FailAt(node, NumberedValue("observation node", k, "NOBS", NOBS));
    if (IsZero(node))
      Walk.Fail(codes::CountMismatch, " has " +
                                          Counted(k - 1, "observation node", "observation nodes") +
                                          " before its 0; " + stated);
    // Repeated copies of a node that is not 0.
    k += 1 + list.SkipRepeated(NOBS - k);
  }
  TValue end = list.Next("the 0 after the observation nodes");
  if (!IsZero(end))
    Walk.Fail(codes::CountMismatch, " has more observation nodes before its 0 (" + Describe(end) +
                                        " follows the last); " + stated);
}

// The 2.1 and 2.2 layouts: NOBLIN, NOBS point records and a "-" record.
void SkipObservationPoints(TDatasetWalk& Walk, int32_t NOBS) {
  // The NOBLIN record is taken whole; its value is not looked at.
  Walk.Record();
  const std::string stated = "Dataset 3 says NOBS = " + std::to_string(NOBS);
  for (int64_t k = 1; k <= NOBS; ++k) {
    TValueCursor cursor(Walk.Record());
    // A "-" at point k means that only k - 1 points were given, which is the number the message
    // states.
    if (IsDash(cursor.Next()))
      Walk.Fail(codes::CountMismatch,
                " has " + Counted(k - 1, "observation point", "observation points") +
                    " before its '-' record; " + stated);
  }
  TValueCursor cursor(Walk.Record());
  TValue dash = cursor.Next();
  if (!IsDash(dash))
    Walk.Fail(codes::BadKeyword, ": " + Describe(dash) +
                                     " stands where the '-' record after the observation "
                                     "points should stand; " +
                                     stated);
}

}  // namespace

void SkipOutputControls(TDatasetWalk& Walk, TLayout Layout, int32_t NOBS) {
  Walk.Begin("8A");
  Walk.Record();
  SkipColumnCodes(Walk, "8B", "NCOLPR");
  SkipColumnCodes(Walk, "8C", "LCOLPR");
  // Without observation points there is no Dataset 8D at all, so taking a record for it would
  // swallow the next dataset.
  if (NOBS > 0) {
    Walk.Begin("8D");
    if (Layout == TLayout::Version20) {
      SkipObservationNodes(Walk, NOBS);
    } else {
      SkipObservationPoints(Walk, NOBS);
    }
  }
  if (Layout == TLayout::Version22) {
    Walk.Begin("8E");
    Walk.Record();
  }
}

}  // namespace zelvane::reader
