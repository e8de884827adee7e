// The run's own record (its listing and summary) as the check's witness. Neither the input file
// nor the node file says which executable ran or whether the solution balanced, and the input
// file may have changed since the run: the listing's echo of the input says what the model
// read. The record is read once, before the node file pass, and is never needed: a run without
// it is checked as before, with a note.
#pragma once

#include <string>

#include "check_types.h"
#include "run/record/run_record.h"
#include "run/run_control.h"

namespace zelvane {

// The first difference between what the listing's echo says the model read and the input file
// as the check reads it (Control: its counts and parameters; Lists: its boundary lists as the
// reader hands them out), as the failure names it: "the listing says the run used GNUP = 0.1,
// the input file says 0.001: the input file changed after the run". Values are compared with
// the input's rounded to the digits the listing prints; a value the listing does not print is
// not compared. Empty when they agree.
std::string EchoDifference(const reader::TInputEcho& Echo, const reader::TRunControl& Control,
                           const TInputLists& Lists);

// Whether the executable holds specified values by substitution, ignoring GNUP and GNUU.
bool HoldsBySubstitution(TModelVersion Version);

// The model's version, the mass balance and whether it closes within Limit (percent), from
// Record, into Results.
void AddRecordFindings(const reader::TRunRecord& Record, double Limit, TCheckResults& Results);

// The notes the record gives, after the others: the model's version, a listing or summary that
// is not there or cut short, the factors a substituting executable ignores (and values it still
// did not hold to the printed digits), the mass balance and, as a warning, a fluid balance that
// does not close.
void AddRecordNotes(const reader::TRunRecord& Record, char DecimalSeparator,
                    TCheckResults& Results);

}  // namespace zelvane
