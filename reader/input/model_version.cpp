/*
 * Reads the model string of Dataset 2A, turns its version into the TLayout that later readers
 * branch on, and checks that SOLUTE or ENERGY stands where the transport belongs. The shorter
 * overload drops the name.
 */
#include "input/model_version.h"

#include <string>

#include "text/input_error.h"

namespace zelvane::reader {

TLayout ReadModelVersion(TDatasetWalk& Walk) {
  std::string modelName;
  return ReadModelVersion(Walk, modelName);
}

TLayout ReadModelVersion(TDatasetWalk& Walk, std::string& ModelName) {
  Walk.Begin("2A");
  TValueCursor cursor(Walk.Record());
  const std::string text = Unquote(Walk.Value(cursor, "the model string"));
  // The first word names the model; any name will do.
  ModelName = Word(text, 0);
  // Index of the transport word: 1 when no VERSION follows the name, 3 after VERSION and its
  // number.
  int next = 1;
  std::string_view version = "2.0";
  if (Word(text, 1) == "VERSION") {
    version = Word(text, 2);
    next = 3;
  }
  // Stays so for 2.0, for 2D3D.1 and for a string without VERSION.
  TLayout layout = TLayout::Version20;
  if (version == "2.1") {
    layout = TLayout::Version21;
  } else if (version == "2.2") {
    layout = TLayout::Version22;
  } else if (version != "2.0" && version != "2D3D.1") {
    Walk.Fail(codes::BadVersion, ": the version '" + std::string(version) + "' in '" + text +
                                     "' is not 2.0, 2.1 or 2.2");
  }
  std::string_view transport = Word(text, next);
  if (transport != "SOLUTE" && transport != "ENERGY")
    Walk.Fail(codes::BadKeyword, ": the model string '" + text +
                                     "' has neither SOLUTE nor ENERGY where the transport stands");
  return layout;
}

}  // namespace zelvane::reader
