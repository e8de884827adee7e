/*
 * Turns the outcome of one run into a single line of JSON. A finished check, a reader error and
 * any other failure all start from the same object of file names, to which either the results or
 * an "error" object is added, so a script can tell them apart by that key. Small helpers build the
 * nested values and give null where there is nothing to report. The json type keeps its keys
 * sorted by name, so the order of the assignments does not show in the output.
 */
#include "result_json.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "check_notes.h"
#include "comparison/worst_entries.h"
#include "result_texts.h"

namespace zelvane::cli {
namespace {

using nlohmann::json;

// Gives each figure twice: as a number for computing, and under "text" as ExtremeTexts writes it
// with the given separator. An empty matching-digits text becomes null in the number field and
// stays empty under "text". NodeIndex counts from 0 and node numbers from 1, so index 0 is written
// as node 1.
json Extreme(const TBoundaryExtreme& BoundaryExtreme, bool Compared, char Separator) {
  const TExtremeTexts texts = ExtremeTexts(BoundaryExtreme, Separator);
  json object = {
      {"time_step", Compared ? json(BoundaryExtreme.TimeStep) : json(nullptr)},
      {"relative_difference", BoundaryExtreme.RelativeDifference},
      {"node", static_cast<int64_t>(BoundaryExtreme.NodeIndex) + 1},
      {"specified", BoundaryExtreme.Specified},
      {"calculated", BoundaryExtreme.Calculated},
      {"matching_digits",
       texts.MatchingDigits.empty() ? json(nullptr) : json(std::stoi(texts.MatchingDigits))},
      {"absolute_difference", BoundaryExtreme.AbsoluteDifference},
      {"text",
       {{"relative_difference", texts.RelativeDifference},
        {"node", texts.Node},
        {"specified", texts.Specified},
        {"calculated", texts.Calculated},
        {"matching_digits", texts.MatchingDigits},
        {"absolute_difference", texts.AbsoluteDifference}}},
  };
  // Only pressures of a run with gravity have a head.
  if (BoundaryExtreme.HeadDifference) {
    object["head_difference"] = *BoundaryExtreme.HeadDifference;
    object["text"]["head_difference"] = texts.HeadDifference;
  }
  return object;
}

std::string_view ActionName(TAdviceAction Action) {
  switch (Action) {
    case TAdviceAction::Raise: return "raise";
    case TAdviceAction::Keep: return "keep";
    case TAdviceAction::Check: return "check";
    case TAdviceAction::None: return "none";
  }
  // Reached only by a value outside the enumerators; without it such a value would run off the end
  // of the function.
  return "none";
}

json Advice(const std::optional<TFactorAdvice>& FactorAdvice) {
  if (!FactorAdvice) return nullptr;
  return {{"action", ActionName(FactorAdvice->Action)},
          {"factor", FactorAdvice->Factor},
          {"current", FactorAdvice->Current},
          {"suggested", FactorAdvice->Suggested ? json(*FactorAdvice->Suggested) : json(nullptr)},
          {"lower_bound", FactorAdvice->LowerBound},
          {"worst_digits",
           FactorAdvice->WorstDigits ? json(*FactorAdvice->WorstDigits) : json(nullptr)},
          {"text", FactorAdvice->Text}};
}

// A list that the step did not compare has no extreme and is written as null, so the key is
// present in every step.
json StepExtreme(const std::optional<TBoundaryExtreme>& BoundaryExtreme, char Separator) {
  return BoundaryExtreme ? Extreme(*BoundaryExtreme, true, Separator) : json(nullptr);
}

json Steps(const TCheckResults& Results, char Separator) {
  using enum TBoundaryList;
  // Made an array from the start, because a json value left unset would be written as null and not
  // as [] when there are no steps.
  json steps = json::array();
  for (const TStepExtremes& step : Results.Steps)
    steps.push_back({{"time_step", step.TimeStep},
                     {"time", step.Time ? json(*step.Time) : json(nullptr)},
                     {"MaxPres", StepExtreme(step.Max[Pressure], Separator)},
                     {"MinPres", StepExtreme(step.Min[Pressure], Separator)},
                     {"MaxConc", StepExtreme(step.Max[Concentration], Separator)},
                     {"MinConc", StepExtreme(step.Min[Concentration], Separator)}});
  return steps;
}

// One value of each list, under the names scripts know them by.
template <typename TValue>
json ByList(const TCheckResults& Results, TValue Value) {
  // Value is called once for each list, and what it returns must convert to json. The braces
  // become an object, not an array, because each inner pair begins with a string.
  return {{"pressure", Value(Results.Lists[TBoundaryList::Pressure])},
          {"concentration", Value(Results.Lists[TBoundaryList::Concentration])}};
}

json Worst(const std::vector<TEntryWorst>& Entries, std::size_t Count, char Separator) {
  json worst = json::array();
  // WorstEntries gives positions in Entries, not the entries themselves, and the array keeps the
  // order it gives them in.
  for (const std::size_t entry : WorstEntries(Entries, Count))
    worst.push_back(Extreme(Entries[entry].Worst, true, Separator));
  return worst;
}

json ModelVersion(TModelVersion Version) {
  if (Version == TModelVersion::Unknown) return nullptr;
  return ModelVersionName(Version);
}

json WorstBalance(const std::optional<TBalanceWorst>& Worst) {
  if (!Worst) return nullptr;
  return {{"relative_error_percent", Worst->RelativeErrorPercent},
          {"time_step", Worst->TimeStep}};
}

// Null for a run without a listing; a budget no printed step gives a figure of is null too.
json MassBalance(const std::optional<TMassBalance>& Balance) {
  if (!Balance) return nullptr;
  return {{"fluid", WorstBalance(Balance->Fluid)},
          {"solute_energy", WorstBalance(Balance->SoluteEnergy)}};
}

// One line. File names are 8-bit text of any encoding: bytes that are not UTF-8 are replaced
// rather than ending the program.
std::string Line(const json& Object) {
  return Object.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Run(const TRunFilesJson& Files) {
  return {{"input", Files.Input},
          {"node_file", Files.NodeFile},
          {"file_list", Files.FileList.empty() ? json(nullptr) : json(Files.FileList)},
          {"boundary_files", Files.BoundaryFiles}};
}

}  // namespace

// Starts from the names known before the check, then overwrites the file list and boundary files
// with those in Results. The keys "steps" and "worst" are left out altogether when Detail does not
// ask for them, unlike the other keys, which are present with null or an empty array.
std::string ResultJson(const TRunFilesJson& Files, const TCheckResults& Results,
                       char DecimalSeparator, const TResultDetail& Detail) {
  json object = Run(Files);
  // What the run used, which may be more than was known before it.
  object["file_list"] = Results.FileList.empty() ? json(nullptr) : json(Results.FileList);
  object["boundary_files"] = Results.BoundaryFiles;
  // A list that compared nothing has no extremes: its start values would read as a perfect
  // match of node 1.
  for (const TResultRow& row : ResultRows)
    object[std::string(row.Name)] = RowCompared(Results, row)
                                        ? Extreme(ExtremeOf(Results, row), true, DecimalSeparator)
                                        : json(nullptr);
  object["compared"] = ByList(Results, [](const TListResult& List) { return List.Compared; });
  object["not_checkable"] =
      ByList(Results, [](const TListResult& List) { return List.NotCheckable; });
  object["model_run_failed"] = Results.ModelRunFailed;
  object["node_file_cut_short"] = Results.NodeFileCutShort;
  object["nothing_compared"] = Results.NothingCompared;
  object["model_version"] = ModelVersion(Results.ModelVersion);
  object["mass_balance"] = MassBalance(Results.MassBalance);
  json notes = json::array();
  for (const TCheckNote& note : Results.Notes)
    notes.push_back({{"kind", NoteKindName(note.Kind)}, {"text", note.Text}});
  object["notes"] = notes;
  object["advice"] = ByList(Results, [](const TListResult& List) { return Advice(List.Advice); });
  if (Detail.Steps) object["steps"] = Steps(Results, DecimalSeparator);
  if (Detail.Worst > 0)
    object["worst"] = ByList(Results, [&](const TListResult& List) {
      return Worst(List.Entries, Detail.Worst, DecimalSeparator);
    });
  return Line(object);
}

// Code stays a number and Detail a separate text, so a script can act on the code without taking a
// message apart.
std::string ReaderErrorJson(const TRunFilesJson& Files, int32_t Code, const std::string& Detail) {
  json object = Run(Files);
  object["error"] = {{"kind", "reader"}, {"code", Code}, {"detail", Detail}};
  return Line(object);
}

// Has no code; "kind" is what tells it from a reader error, and both kinds carry "detail".
std::string FailureJson(const TRunFilesJson& Files, const std::string& Message,
                        const std::string& Detail) {
  json object = Run(Files);
  object["error"] = {{"kind", "failure"}, {"message", Message}, {"detail", Detail}};
  return Line(object);
}

}  // namespace zelvane::cli
