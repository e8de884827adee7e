// The two fields of a data line, read as the comparison needs them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "node_file/node_file_block.h"
#include "node_file/pass/node_file_cursor.h"
#include "numbers/fortran_real.h"

namespace zelvane {

// Which fields of a node the comparison reads; without marks, all of them.
inline uint8_t FieldsNeededAt(const std::vector<uint8_t>& FieldsNeeded, int64_t NodeIndex) {
  constexpr uint8_t both = NeedsPressure | NeedsConcentration;
  return FieldsNeeded.empty() ? both : FieldsNeeded[static_cast<std::size_t>(NodeIndex)];
}

// The plain-shape checks of the two fields a pass reads, one per column.
struct TDataLineChecks {
  explicit TDataLineChecks(char DecimalSeparator)
      : Separator(DecimalSeparator), Pressure(DecimalSeparator), Concentration(DecimalSeparator) {}
  char Separator;
  TPlainFieldCheck Pressure;
  TPlainFieldCheck Concentration;
};

// A field whose value nobody reads must still be a number: most are by their shape alone,
// and the rest go the whole way, failures and all.
inline void CheckNodeField(std::string_view Field, TPlainFieldCheck& Check, char DecimalSeparator) {
  if (!Check.IsPlain(Field)) (void)FortranStrToFloat(Field, DecimalSeparator);
}

// Converts the fields that Needed names into Pressure and Concentration and checks the
// others; pressure first, so that of two bad fields the same one is reported. The line lies
// in a buffer with PlainFieldReadBytes bytes of room behind its data. Fails with
// ECheckFailure.
inline void ReadDataLine(std::string_view Line, TFieldOffsets Offsets, uint8_t Needed,
                         TDataLineChecks& Checks, double& Pressure, double& Concentration) {
  const char separator = Checks.Separator;
  const std::string_view pressure = NodeField(Line, Offsets.Pressure);
  if (Needed & NeedsPressure)
    Pressure = FortranStrToFloat(pressure, separator);
  else
    CheckNodeField(pressure, Checks.Pressure, separator);
  const std::string_view concentration = NodeField(Line, Offsets.Concentration);
  if (Needed & NeedsConcentration)
    Concentration = FortranStrToFloat(concentration, separator);
  else
    CheckNodeField(concentration, Checks.Concentration, separator);
}

}  // namespace zelvane
