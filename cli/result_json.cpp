#include "result_json.h"

#include <nlohmann/json.hpp>

#include "result_texts.h"

namespace zelvane::cli {
namespace {

using nlohmann::json;

json Extreme(const TBoundaryExtreme& extreme, bool compared, char separator) {
  const TExtremeTexts texts = ExtremeTexts(extreme, separator);
  return {
      {"time_step", compared ? json(extreme.TimeStep) : json(nullptr)},
      {"relative_difference", extreme.RelativeDifference},
      {"node", static_cast<int64_t>(extreme.NodeIndex) + 1},
      {"specified", extreme.Specified},
      {"calculated", extreme.Calculated},
      {"matching_digits",
       texts.MatchingDigits.empty() ? json(nullptr) : json(std::stoi(texts.MatchingDigits))},
      {"text",
       {{"relative_difference", texts.RelativeDifference},
        {"node", texts.Node},
        {"specified", texts.Specified},
        {"calculated", texts.Calculated},
        {"matching_digits", texts.MatchingDigits}}},
  };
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
                       char DecimalSeparator) {
  json object = Run(Files);
  // What the run used, which may be more than was known before it.
  object["file_list"] = Results.FileList.empty() ? json(nullptr) : json(Results.FileList);
  object["boundary_files"] = Results.BoundaryFiles;
  for (const TResultRow& row : ResultRows)
    object[std::string(row.Name)] =
        Extreme(Results.*row.Extreme, Results.*row.Compared, DecimalSeparator);
  object["compared"] = {{"pressure", Results.PressureCompared},
                        {"concentration", Results.ConcentrationCompared}};
  object["not_checkable"] = {{"pressure", Results.PressureNotCheckable},
                             {"concentration", Results.ConcentrationNotCheckable}};
  object["model_run_failed"] = Results.ModelRunFailed;
  return Line(object);
}

std::string ReaderErrorJson(const TRunFilesJson& Files, int32_t Code, const std::string& Detail) {
  json object = Run(Files);
  object["error"] = {{"kind", "reader"}, {"code", Code}, {"detail", Detail}};
  return Line(object);
}

std::string FailureJson(const TRunFilesJson& Files, const std::string& Message) {
  json object = Run(Files);
  object["error"] = {{"kind", "failure"}, {"message", Message}};
  return Line(object);
}

}  // namespace zelvane::cli
