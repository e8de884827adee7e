#include "run/run_parameters.h"

#include <cmath>

#include "input/output_datasets.h"
#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {
namespace {

// A value the model reads as a real: unquoted, strictly a number.
std::optional<double> RealValue(TValueCursor& cursor) {
  const TValue value = cursor.Next();
  double number = 0.0;
  if (!value.IsText() || value.IsQuoted() || ParseReal(value.Raw, number) != TNumberStatus::Ok)
    return std::nullopt;
  return number;
}

std::optional<int32_t> IntegerValue(TValueCursor& cursor) {
  const TValue value = cursor.Next();
  int32_t number = 0;
  if (!value.IsText() || value.IsQuoted() || ParseInteger(value.Raw, number) != TNumberStatus::Ok)
    return std::nullopt;
  return number;
}

std::optional<std::string> FirstWord(std::string_view record) {
  TValueCursor cursor(record);
  const TValue value = cursor.Next();
  if (!value.IsText()) return std::nullopt;
  const std::string text = Unquote(value);
  const std::string_view word = Word(text, 0);
  if (word.empty()) return std::nullopt;
  return std::string(word);
}

std::optional<double> Gravity(std::string_view record, int dimensions) {
  TValueCursor cursor(record);
  double squares = 0.0;
  for (int i = 0; i < dimensions; ++i) {
    const std::optional<double> component = RealValue(cursor);
    if (!component) return std::nullopt;
    squares += *component * *component;
  }
  const double length = std::sqrt(squares);
  if (!std::isfinite(length)) return std::nullopt;
  return length;
}

}  // namespace

void ReadFactors(std::string_view record, TRunParameters& parameters) {
  TValueCursor cursor(record);
  cursor.Next();  // UP
  parameters.GNUP = RealValue(cursor);
  parameters.GNUU = RealValue(cursor);
}

void ReadSolverAndFluid(TDatasetWalk& walk, TLayout layout, int32_t nobs, int dimensions,
                        TRunParameters& parameters) {
  try {
    walk.Begin("7A");
    TValueCursor iterations(walk.Record());
    parameters.ITRMAX = IntegerValue(iterations);
    walk.Begin("7B");
    parameters.CSOLVP = FirstWord(walk.Record());
    walk.Begin("7C");
    parameters.CSOLVU = FirstWord(walk.Record());
    SkipOutputControls(walk, layout, nobs);
    walk.Begin("9");
    TValueCursor fluid(walk.Record());
    for (int i = 0; i < 3; ++i) fluid.Next();  // COMPFL CW SIGMAW
    parameters.RHOW0 = RealValue(fluid);
    for (const std::string_view dataset : {"10", "11", "12"}) {
      walk.Begin(dataset);
      walk.Record();
    }
    walk.Begin("13");
    parameters.Gravity = Gravity(walk.Record(), dimensions);
  } catch (const EInputError&) {
    // What was read so far stands; the rest stays empty.
  }
}

}  // namespace zelvane::reader
