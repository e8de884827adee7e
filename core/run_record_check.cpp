/*
 * Compares what a run's listing echoes of its input with the input file's present contents, and
 * turns the run's record into findings and notes. EchoDifference goes through counts, parameters
 * and boundary rows and returns the first difference as a sentence, or an empty string when it
 * finds none. AddRecordFindings stores the model version and the mass balance in the results;
 * AddRecordNotes then words what is stored there, so it has to be called after it. An empty string
 * or an empty optional means "nothing to say" throughout the helpers.
 */
#include "run_record_check.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "numbers/number_text.h"
#include "result_texts.h"

namespace zelvane {
namespace {

using reader::TExecutableVersion;
using reader::TPrintedValue;
using reader::TRecordState;

constexpr std::string_view Changed = ": the input file changed after the run";

// Value as the model would print it to Digits significant digits.
double Rounded(double Value, int32_t Digits) {
  char text[64];
  // The e format prints one digit before the point and the given precision after it, hence Digits
  // - 1: 1234.56 to 4 digits prints as 1.235e+03 and is read back as 1235. A Digits of 0 or less
  // is taken as one digit.
  std::snprintf(text, sizeof text, "%.*e", Digits > 0 ? Digits - 1 : 0, Value);
  return std::strtod(text, nullptr);
}

// The input is rounded to as many digits as were printed before the exact comparison. An input of
// 1.0/3 thus agrees with 0.33333 printed to 5 digits, where comparing the two directly would
// report a change. A NaN on either side never agrees.
bool AgreesToPrintedDigits(const TPrintedValue& Printed, double Input) {
  return Printed.Value == Rounded(Input, Printed.SignificantDigits);
}

// The difference texts take no separator from the caller and write numbers with a point, unlike
// the mass-balance notes further down.
std::string Number(double Value) { return NumberText(Value, '.'); }

std::string CountDifference(std::string_view What, int32_t Listed, int32_t Input) {
  return "the listing says the run has " + std::to_string(Listed) + " " + std::string(What) +
         ", the input file says " + std::to_string(Input) + std::string(Changed);
}

std::string UsedDifference(std::string_view What, const std::string& Listed,
                           const std::string& Input) {
  return "the listing says the run used " + std::string(What) + " = " + Listed +
         ", the input file says " + Input + std::string(Changed);
}

std::string ValueDifference(std::string_view What, int32_t Node, double Listed, double Input) {
  return "the listing says the run used " + std::string(What) + " of " + Number(Listed) +
         " at node " + std::to_string(Node) + ", the input file says " + Number(Input) +
         std::string(Changed);
}

std::string NodeDifference(std::string_view List, std::size_t Entry, int32_t Listed,
                           int32_t Input) {
  // Entry is an index from 0 and is shown from 1, whereas both node numbers arrive as they are to
  // be shown, the input's by way of PrintedNode.
  return "the listing says " + std::string(List) + " entry " + std::to_string(Entry + 1) +
         " is node " + std::to_string(Listed) + ", the input file says node " +
         std::to_string(Input) + std::string(Changed);
}

std::string RowCountDifference(std::string_view List, std::size_t Listed, std::size_t Input) {
  return "the listing lists " + std::to_string(Listed) + " " + std::string(List) +
         " nodes, the input file " + std::to_string(Input) + std::string(Changed);
}

// The node number as the listing prints it: from 1, negative as written for a node the user's
// own code sets.
int32_t PrintedNode(int32_t NodeIndex) { return NodeIndex >= 0 ? NodeIndex + 1 : NodeIndex; }

// The first count that differs, in the order of the array, is the one told. A count the listing
// does not hold is passed over, so an incomplete echo is not taken for a change.
std::string CountsDifference(const reader::TInputEcho& Echo, const reader::TDatasetCounts& Counts) {
  struct TCount {
    // Refers into Echo instead of copying, which holds because the array does not outlive this
    // call.
    const std::optional<int32_t>& Listed;
    int32_t Input;
    std::string_view What;
  };
  const TCount counts[] = {
      {Echo.NN, Counts.NN, "nodes (NN)"},
      {Echo.NE, Counts.NE, "elements (NE)"},
      {Echo.NPBC, Counts.NPBC, "specified-pressure nodes (NPBC)"},
      {Echo.NUBC, Counts.NUBC, "specified-concentration/temperature nodes (NUBC)"},
  };
  for (const TCount& count : counts)
    if (count.Listed && *count.Listed != count.Input)
      return CountDifference(count.What, *count.Listed, count.Input);
  return {};
}

std::string FactorDifference(std::string_view Factor, const std::optional<TPrintedValue>& Listed,
                             const std::optional<double>& Input) {
  // A factor missing on either side cannot be compared and counts as no difference. The listed one
  // is rounded by the model's printing, so it is held against the input to its own digits only.
  if (!Listed || !Input || AgreesToPrintedDigits(*Listed, *Input)) return {};
  return UsedDifference(Factor, Number(Listed->Value), Number(*Input));
}

bool SameWord(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(A[i])) !=
        std::toupper(static_cast<unsigned char>(B[i])))
      return false;
  return true;
}

std::string SolverDifference(std::string_view Name, const std::optional<std::string>& Listed,
                             const std::optional<std::string>& Input) {
  // An echoed name that is blank is treated like one not echoed at all. Letter case is ignored, so
  // "Direct" and "DIRECT" are the same solver.
  if (!Listed || Listed->empty() || !Input || SameWord(*Listed, *Input)) return {};
  return UsedDifference(Name, *Listed, *Input);
}

std::string ParametersDifference(const reader::TInputEcho& Echo,
                                 const reader::TRunParameters& Input) {
  // The braces build all five texts before the loop begins, and the loop returns the first that is
  // not empty. Their order therefore decides which change is told when several parameters differ.
  // ITRMAX is a whole number and is compared exactly.
  for (std::string difference :
       {FactorDifference("GNUP", Echo.GNUP, Input.GNUP),
        FactorDifference("GNUU", Echo.GNUU, Input.GNUU),
        Echo.ITRMAX && Input.ITRMAX && *Echo.ITRMAX != *Input.ITRMAX
            ? UsedDifference("ITRMAX", std::to_string(*Echo.ITRMAX), std::to_string(*Input.ITRMAX))
            : std::string(),
        SolverDifference("CSOLVP", Echo.CSOLVP, Input.CSOLVP),
        SolverDifference("CSOLVU", Echo.CSOLVU, Input.CSOLVU)})
    if (!difference.empty()) return difference;
  return {};
}

std::string PressureRowsDifference(const reader::TEchoedTable<reader::TEchoedPressure>& Echo,
                                   const std::vector<TSpecPresNode>& Input) {
  constexpr std::string_view list = "specified-pressure";
  // Rows are paired by position, not looked up by node, so a node inserted into the input shows up
  // as a node difference at the entry where the two lists part. The loop stops at the shorter
  // list; the lengths are dealt with after it.
  for (std::size_t i = 0; i < Echo.Rows.size() && i < Input.size(); ++i) {
    const reader::TEchoedPressure& row = Echo.Rows[i];
    const int32_t node = PrintedNode(Input[i].NodeIndex);
    // The node is checked before the values, since values of two different nodes would say nothing
    // about a change. Negative numbers of nodes set by the user's own code must match as well:
    // PrintedNode leaves -5 as -5, while index 4 becomes 5.
    if (row.Node != node) return NodeDifference(list, i, row.Node, node);
    // A row echoed without values can be checked by its node number alone.
    if (!row.HasValues) continue;
    if (!AgreesToPrintedDigits(row.Pressure, Input[i].Pressure))
      return ValueDifference("a specified pressure", node, row.Pressure.Value, Input[i].Pressure);
    if (!AgreesToPrintedDigits(row.InflowValue, Input[i].SecondValue))
      return ValueDifference("an inflow concentration or temperature", node,
                             row.InflowValue.Value, Input[i].SecondValue);
  }
  // Lengths are compared only when the echo is marked Complete; otherwise rows absent from its end
  // do not show that the input has changed. With 10 rows in a complete echo and 12 in the input,
  // all 10 agreeing, the text gives both numbers.
  if (Echo.Complete && Echo.Rows.size() != Input.size())
    return RowCountDifference(list, Echo.Rows.size(), Input.size());
  return {};
}

std::string ConcentrationRowsDifference(
    const reader::TEchoedTable<reader::TEchoedConcentration>& Echo,
    const std::vector<TSpecConcNode>& Input) {
  constexpr std::string_view list = "specified-concentration/temperature";
  // The same pairing by position as for pressures, with a single value in each row to compare.
  for (std::size_t i = 0; i < Echo.Rows.size() && i < Input.size(); ++i) {
    const reader::TEchoedConcentration& row = Echo.Rows[i];
    const int32_t node = PrintedNode(Input[i].NodeIndex);
    if (row.Node != node) return NodeDifference(list, i, row.Node, node);
    if (row.HasValues && !AgreesToPrintedDigits(row.Value, Input[i].Concentration))
      return ValueDifference("a specified concentration or temperature", node, row.Value.Value,
                             Input[i].Concentration);
  }
  // As for pressures, an echo not marked Complete may be shorter than the input without being a
  // difference.
  if (Echo.Complete && Echo.Rows.size() != Input.size())
    return RowCountDifference(list, Echo.Rows.size(), Input.size());
  return {};
}

// Percentages as the notes quote them: three significant digits, as much as a budget's error
// is worth.
std::string PercentText(double Percent, char DecimalSeparator) {
  char text[32];
  // Rounding is done in text, and the result is read back so that NumberText can apply its own
  // form and separator: 1234.5 prints as 1.23e+03, which becomes 1230.
  std::snprintf(text, sizeof text, "%.3g", Percent);
  return NumberText(std::strtod(text, nullptr), DecimalSeparator) + " %";
}

std::string_view TransportBudgetName(reader::TTransportKind Kind) {
  switch (Kind) {
    case reader::TTransportKind::Solute: return "solute";
    case reader::TTransportKind::Energy: return "energy";
    case reader::TTransportKind::Unknown: break;
  }
  // Reached for Unknown; the text then names both possible budgets instead of choosing one.
  // Leaving out a default case lets compilers warn when an enumerator is added and not handled.
  return "solute or energy";
}

std::string WorstText(const std::optional<TBalanceWorst>& Worst, char DecimalSeparator) {
  // An absent budget is put in words, so the sentence always has both its fluid and its transport
  // part.
  if (!Worst) return "not printed";
  return PercentText(Worst->RelativeErrorPercent, DecimalSeparator) + " at time step " +
         std::to_string(Worst->TimeStep);
}

std::string MassBalanceText(const TMassBalance& Balance, reader::TTransportKind Transport,
                            char DecimalSeparator) {
  return "largest relative mass-balance errors in the listing: fluid " +
         WorstText(Balance.Fluid, DecimalSeparator) + ", " +
         std::string(TransportBudgetName(Transport)) + " " +
         WorstText(Balance.SoluteEnergy, DecimalSeparator);
}

// Only words the verdict: the comparison with the limit was made in AddRecordFindings, and nothing
// is tested again here.
std::string NotClosedText(const TBalanceWorst& Fluid, char DecimalSeparator) {
  return "the run's fluid mass balance does not close: " +
         PercentText(Fluid.RelativeErrorPercent, DecimalSeparator) + " at time step " +
         std::to_string(Fluid.TimeStep) +
         "; its solution cannot be trusted, whatever its boundary values show";
}

// A listing or summary that was not read whole, where the run names one: a run without a file
// list, or whose list has no LST line, names none and is checked as before without a word.
std::optional<TCheckNote> RecordFileNote(const reader::TRecordFile& File, std::string_view What,
                                         std::string_view Unchecked) {
  // The separator is joined on only when there is something to say after it, so an empty Unchecked
  // leaves no dangling "; ".
  const std::string unchecked =
      Unchecked.empty() ? std::string() : "; " + std::string(Unchecked);
  switch (File.State) {
    case TRecordState::Missing:
      if (File.Path.empty()) return std::nullopt;
      return TCheckNote{TNoteKind::RecordNotRead, "the run's " + std::string(What) +
                                                      " was not read: " + File.Why + unchecked};
    // Unchecked is left out here because the part that was read is still used: AddRecordFindings
    // gives up only on a listing that is Missing.
    case TRecordState::ReadFailed:
      return TCheckNote{TNoteKind::RecordNotRead, "the run's " + std::string(What) +
                                                      " was read only in part: " + File.Why};
    case TRecordState::CutShort:
      return TCheckNote{TNoteKind::RecordCutShort,
                        "the run's " + std::string(What) + " " + File.Path +
                            " is cut short: the run was killed or crashed, or the file was cut; "
                            "what it holds was used"};
    case TRecordState::Complete:
    // A file that records a stop on an error needs no note here, as it was not left unread or cut
    // short.
    case TRecordState::StoppedOnError: break;
  }
  return std::nullopt;
}

// Relative differences up to this are the node file's eight printed digits, not a value that
// was not held.
constexpr double PrintPrecision = 1e-7;

std::string FactorsIgnoredText(const TCheckResults& Results) {
  std::string text = "the run was made by a " +
                     std::string(ModelVersionName(Results.ModelVersion)) +
                     " executable, which ignores GNUP and GNUU and holds specified values by "
                     "substitution: no advice on the factors";
  for (const TBoundaryList list : BoundaryLists) {
    const TListResult& result = Results.Lists[list];
    // The order of the tests matters: Worst is dereferenced only once it is known to hold a value.
    // A worst relative difference of 5e-8 is passed over as printing precision, while 2e-7 adds a
    // clause.
    if (!result.Compared || !result.Held.Worst ||
        result.Held.Worst->RelativeDifference <= PrintPrecision)
      continue;
    const TBoundaryExtreme& worst = *result.Held.Worst;
    text += list == TBoundaryList::Pressure ? "; yet specified pressures" 
                                            : "; yet specified concentrations/temperatures";
    // Each list over the limit adds its own clause, so the text may end with none or with several.
    // Node index 41 at time step 10 reads "(node 42 at time step 10)".
    text += " differ from the calculated ones beyond the node file's printed digits (node " +
            std::to_string(worst.NodeIndex + 1) + " at time step " +
            std::to_string(worst.TimeStep) + ")";
  }
  return text;
}

// Translates the reader's version type into the one the results carry; a version that is not
// recognised stays Unknown, which later suppresses both the version note and the note on the
// factors.
TModelVersion ModelVersionOf(TExecutableVersion Version) {
  switch (Version) {
    case TExecutableVersion::Version22: return TModelVersion::Version22;
    case TExecutableVersion::Version30: return TModelVersion::Version30;
    case TExecutableVersion::Version40: return TModelVersion::Version40;
    case TExecutableVersion::Unknown: break;
  }
  return TModelVersion::Unknown;
}

std::optional<TBalanceWorst> BalanceWorstOf(const std::optional<reader::TWorstBalance>& Worst) {
  // An absent balance stays absent instead of becoming an error of 0 %, which would read as a
  // perfect balance; WorstText shows it as "not printed".
  if (!Worst) return std::nullopt;
  return TBalanceWorst{Worst->RelativeErrorPercent, Worst->TimeStep};
}

}  // namespace

std::string EchoDifference(const reader::TInputEcho& Echo, const reader::TRunControl& Control,
                           const TInputLists& Lists) {
  // All four comparisons are made before the first text that is not empty is returned. Counts come
  // first, so a changed NPBC is told as a count and not as the shifted row it may also cause.
  for (std::string difference :
       {CountsDifference(Echo, Control.Counts), ParametersDifference(Echo, Control.Parameters),
        PressureRowsDifference(Echo.Pressures, Lists.Pressures),
        ConcentrationRowsDifference(Echo.Concentrations, Lists.Concentrations)})
    if (!difference.empty()) return difference;
  return {};
}

// False for Unknown too, so nothing is claimed about the factors of a run whose version could not
// be told.
bool HoldsBySubstitution(TModelVersion Version) {
  return Version == TModelVersion::Version30 || Version == TModelVersion::Version40;
}

void AddRecordFindings(const reader::TRunRecord& Record, double Limit, TCheckResults& Results) {
  // Set before the return below, so that the version is stored even when the listing is Missing.
  Results.ModelVersion = ModelVersionOf(reader::ExecutableVersionOf(Record));
  const reader::TListing& listing = Record.Listing;
  // Leaves MassBalance and MassBalanceNotClosed as the caller passed them in.
  if (listing.File.State == TRecordState::Missing) return;
  // Engaged even if neither budget is found below, so a listing without budgets still gets its
  // note, with both parts "not printed".
  TMassBalance& balance = Results.MassBalance.emplace();
  balance.Fluid = BalanceWorstOf(reader::WorstFluidBalance(listing));
  balance.SoluteEnergy = BalanceWorstOf(reader::WorstSoluteEnergyBalance(listing));
  // The sign of the error does not count: with a Limit of 1, -2.5 % does not close, while exactly
  // 1 % still does. Only the fluid budget decides; without one the flag is false, and the solute
  // or energy error is reported but never judged.
  Results.MassBalanceNotClosed =
      balance.Fluid && std::fabs(balance.Fluid->RelativeErrorPercent) > Limit;
}

// Notes are appended in the order in which they are to be read, after those already in Results.
// The lists must have been compared beforehand as well, since the note on the factors looks at
// their Held values.
void AddRecordNotes(const reader::TRunRecord& Record, char DecimalSeparator,
                    TCheckResults& Results) {
  std::vector<TCheckNote>& notes = Results.Notes;
  if (Results.ModelVersion != TModelVersion::Unknown)
    notes.push_back({TNoteKind::ModelVersion,
                     "Model version: " + std::string(ModelVersionName(Results.ModelVersion))});
  // The text on what went unchecked appears only if the listing is Missing; a listing read in part
  // or cut short gets its own wording.
  if (auto note = RecordFileNote(Record.Listing.File, "listing",
                                 "the input as the model read it and its mass balance were not "
                                 "checked"))
    notes.push_back(std::move(*note));
  // Without its listing, a run's summary (often the model's default name, which the run
  // may never have written) is not worth a note of its own.
  if (Record.Listing.File.State != TRecordState::Missing)
    if (auto note = RecordFileNote(Record.Summary.File, "summary", {}))
      notes.push_back(std::move(*note));
  if (HoldsBySubstitution(Results.ModelVersion))
    notes.push_back({TNoteKind::FactorsIgnored, FactorsIgnoredText(Results)});
  if (Results.MassBalance)
    notes.push_back({TNoteKind::MassBalance, MassBalanceText(*Results.MassBalance,
                                                             Record.Listing.Transport,
                                                             DecimalSeparator)});
  // Dereferencing MassBalance and Fluid relies on AddRecordFindings, which sets this flag only
  // when both hold a value. Setting the flag elsewhere without them would make this undefined
  // behaviour.
  if (Results.MassBalanceNotClosed)
    notes.push_back({TNoteKind::MassBalanceNotClosed,
                     NotClosedText(*Results.MassBalance->Fluid, DecimalSeparator)});
}

}  // namespace zelvane
