#include "result_json.h"

#include <nlohmann/json.hpp>

#include "result_texts.h"

namespace zelvane::cli {
namespace {

using nlohmann::json;

json Extreme(const TBoundaryExtreme& extreme, char separator) {
  const TExtremeTexts texts = ExtremeTexts(extreme, separator);
  return {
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

json Run(const std::string& input, const std::string& nodeFile) {
  return {{"input", input}, {"node_file", nodeFile}};
}

}  // namespace

std::string ResultJson(const std::string& Input, const std::string& NodeFile,
                       const TCheckResults& Results, char DecimalSeparator) {
  json object = Run(Input, NodeFile);
  for (const TResultRow& row : ResultRows)
    object[std::string(row.Name)] = Extreme(Results.*row.Extreme, DecimalSeparator);
  object["compared"] = {{"pressure", Results.PressureCompared},
                        {"concentration", Results.ConcentrationCompared}};
  return Line(object);
}

std::string ReaderErrorJson(const std::string& Input, const std::string& NodeFile, int32_t Code,
                            const std::string& Detail) {
  json object = Run(Input, NodeFile);
  object["error"] = {{"kind", "reader"}, {"code", Code}, {"detail", Detail}};
  return Line(object);
}

std::string FailureJson(const std::string& Input, const std::string& NodeFile,
                        const std::string& Message) {
  json object = Run(Input, NodeFile);
  object["error"] = {{"kind", "failure"}, {"message", Message}};
  return Line(object);
}

}  // namespace zelvane::cli
