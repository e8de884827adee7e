/*
 * Picks the few values the checker needs out of the solver, fluid and gravity datasets. The
 * helpers turn a missing or malformed value into an empty optional, so one bad value does not stop
 * the others. ReadSolverAndFluid asks the walk for the datasets in file order and fills Parameters
 * as it goes.
 */
#include "run/run_parameters.h"

#include <cmath>

#include "input/output_datasets.h"
#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {
namespace {

// A value the model reads as a real: unquoted, strictly a number.
std::optional<double> RealValue(TValueCursor& Cursor) {
  // The cursor moves on even when the value is refused, so the caller's next call reads the
  // following value.
  const TValue value = Cursor.Next();
  double number = 0.0;
  if (!value.IsText() || value.IsQuoted() || ParseReal(value.Raw, number) != TNumberStatus::Ok)
    return std::nullopt;
  return number;
}

std::optional<int32_t> IntegerValue(TValueCursor& Cursor) {
  const TValue value = Cursor.Next();
  int32_t number = 0;
  if (!value.IsText() || value.IsQuoted() || ParseInteger(value.Raw, number) != TNumberStatus::Ok)
    return std::nullopt;
  return number;
}

// Unlike the numbers, a word may be quoted; a blank one counts as absent.
std::optional<std::string> FirstWord(std::string_view Record) {
  TValueCursor cursor(Record);
  const TValue value = cursor.Next();
  if (!value.IsText()) return std::nullopt;
  const std::string text = Unquote(value);
  const std::string_view word = Word(text, 0);
  if (word.empty()) return std::nullopt;
  return std::string(word);
}

// One unreadable component empties the whole result, as does a length that overflows. Components 0
// and -9.81 give 9.81, so the direction is lost.
std::optional<double> Gravity(std::string_view Record, int Dimensions) {
  TValueCursor cursor(Record);
  double squares = 0.0;
  for (int i = 0; i < Dimensions; ++i) {
    const std::optional<double> component = RealValue(cursor);
    if (!component) return std::nullopt;
    squares += *component * *component;
  }
  const double length = std::sqrt(squares);
  if (!std::isfinite(length)) return std::nullopt;
  return length;
}

}  // namespace

void ReadFactors(std::string_view Record, TRunParameters& Parameters) {
  TValueCursor cursor(Record);
  cursor.Next();  // UP
  Parameters.GNUP = RealValue(cursor);
  Parameters.GNUU = RealValue(cursor);
}

void ReadSolverAndFluid(TDatasetWalk& Walk, TLayout Layout, int32_t NOBS, int Dimensions,
                        TRunParameters& Parameters) {
  try {
    Walk.Begin("7A");
    TValueCursor iterations(Walk.Record());
    Parameters.ITRMAX = IntegerValue(iterations);
    Walk.Begin("7B");
    Parameters.CSOLVP = FirstWord(Walk.Record());
    Walk.Begin("7C");
    Parameters.CSOLVU = FirstWord(Walk.Record());
    SkipOutputControls(Walk, Layout, NOBS);
    Walk.Begin("9");
    TValueCursor fluid(Walk.Record());
    for (int i = 0; i < 3; ++i) fluid.Next();  // COMPFL CW SIGMAW
    Parameters.RHOW0 = RealValue(fluid);
    // Nothing is kept from these, but their records must be taken to reach Dataset 13.
    for (const std::string_view dataset : {"10", "11", "12"}) {
      Walk.Begin(dataset);
      Walk.Record();
    }
    Walk.Begin("13");
    Parameters.Gravity = Gravity(Walk.Record(), Dimensions);
  } catch (const EInputError&) {
    // What was read so far stands; the rest stays empty.
  }
}

}  // namespace zelvane::reader
