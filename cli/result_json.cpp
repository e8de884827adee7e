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

json Extreme(const TBoundaryExtreme& extreme, bool compared, char separator) {
  const TExtremeTexts texts = ExtremeTexts(extreme, separator);
  json object = {
      {"time_step", compared ? json(extreme.TimeStep) : json(nullptr)},
      {"relative_difference", extreme.RelativeDifference},
      {"node", static_cast<int64_t>(extreme.NodeIndex) + 1},
      {"specified", extreme.Specified},
      {"calculated", extreme.Calculated},
      {"matching_digits",
       texts.MatchingDigits.empty() ? json(nullptr) : json(std::stoi(texts.MatchingDigits))},
      {"absolute_difference", extreme.AbsoluteDifference},
      {"text",
       {{"relative_difference", texts.RelativeDifference},
        {"node", texts.Node},
        {"specified", texts.Specified},
        {"calculated", texts.Calculated},
        {"matching_digits", texts.MatchingDigits},
        {"absolute_difference", texts.AbsoluteDifference}}},
  };
  // Only pressures of a run with gravity have a head.
  if (extreme.HeadDifference) {
    object["head_difference"] = *extreme.HeadDifference;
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
  return "none";
}

json Advice(const std::optional<TFactorAdvice>& advice) {
  if (!advice) return nullptr;
  return {{"action", ActionName(advice->Action)},
          {"factor", advice->Factor},
          {"current", advice->Current},
          {"suggested", advice->Suggested ? json(*advice->Suggested) : json(nullptr)},
          {"lower_bound", advice->LowerBound},
          {"worst_digits", advice->WorstDigits ? json(*advice->WorstDigits) : json(nullptr)},
          {"text", advice->Text}};
}

json StepExtreme(const std::optional<TBoundaryExtreme>& extreme, char separator) {
  return extreme ? Extreme(*extreme, true, separator) : json(nullptr);
}

json Steps(const TCheckResults& results, char separator) {
  using enum TBoundaryList;
  json steps = json::array();
  for (const TStepExtremes& step : results.Steps)
    steps.push_back({{"time_step", step.TimeStep},
                     {"time", step.Time ? json(*step.Time) : json(nullptr)},
                     {"MaxPres", StepExtreme(step.Max[Pressure], separator)},
                     {"MinPres", StepExtreme(step.Min[Pressure], separator)},
                     {"MaxConc", StepExtreme(step.Max[Concentration], separator)},
                     {"MinConc", StepExtreme(step.Min[Concentration], separator)}});
  return steps;
}

// One value of each list, under the names scripts know them by.
template <typename TValue>
json ByList(const TCheckResults& results, TValue value) {
  return {{"pressure", value(results.Lists[TBoundaryList::Pressure])},
          {"concentration", value(results.Lists[TBoundaryList::Concentration])}};
}

json Worst(const std::vector<TEntryWorst>& entries, std::size_t count, char separator) {
  json worst = json::array();
  for (const std::size_t entry : WorstEntries(entries, count))
    worst.push_back(Extreme(entries[entry].Worst, true, separator));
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
std::string Line(const json& object) {
  return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Run(const TRunFilesJson& files) {
  return {{"input", files.Input},
          {"node_file", files.NodeFile},
          {"file_list", files.FileList.empty() ? json(nullptr) : json(files.FileList)},
          {"boundary_files", files.BoundaryFiles}};
}

}  // namespace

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
  object["compared"] = ByList(Results, [](const TListResult& list) { return list.Compared; });
  object["not_checkable"] =
      ByList(Results, [](const TListResult& list) { return list.NotCheckable; });
  object["model_run_failed"] = Results.ModelRunFailed;
  object["node_file_cut_short"] = Results.NodeFileCutShort;
  object["nothing_compared"] = Results.NothingCompared;
  object["model_version"] = ModelVersion(Results.ModelVersion);
  object["mass_balance"] = MassBalance(Results.MassBalance);
  json notes = json::array();
  for (const TCheckNote& note : Results.Notes)
    notes.push_back({{"kind", NoteKindName(note.Kind)}, {"text", note.Text}});
  object["notes"] = notes;
  object["advice"] = ByList(Results, [](const TListResult& list) { return Advice(list.Advice); });
  if (Detail.Steps) object["steps"] = Steps(Results, DecimalSeparator);
  if (Detail.Worst > 0)
    object["worst"] = ByList(Results, [&](const TListResult& list) {
      return Worst(list.Entries, Detail.Worst, DecimalSeparator);
    });
  return Line(object);
}

std::string ReaderErrorJson(const TRunFilesJson& Files, int32_t Code, const std::string& Detail) {
  json object = Run(Files);
  object["error"] = {{"kind", "reader"}, {"code", Code}, {"detail", Detail}};
  return Line(object);
}

std::string FailureJson(const TRunFilesJson& Files, const std::string& Message,
                        const std::string& Detail) {
  json object = Run(Files);
  object["error"] = {{"kind", "failure"}, {"message", Message}, {"detail", Detail}};
  return Line(object);
}

}  // namespace zelvane::cli
