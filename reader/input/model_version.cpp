#include "input/model_version.h"

#include <string>

#include "text/input_error.h"

namespace zelvane::reader {

TLayout ReadModelVersion(TDatasetWalk& walk) {
  std::string modelName;
  return ReadModelVersion(walk, modelName);
}

TLayout ReadModelVersion(TDatasetWalk& walk, std::string& modelName) {
  walk.Begin("2A");
  TValueCursor cursor(walk.Record());
  const std::string text = Unquote(walk.Value(cursor, "the model string"));
  // The first word names the model; any name will do.
  modelName = Word(text, 0);
  int next = 1;
  std::string_view version = "2.0";
  if (Word(text, 1) == "VERSION") {
    version = Word(text, 2);
    next = 3;
  }
  TLayout layout = TLayout::Version20;
  if (version == "2.1") {
    layout = TLayout::Version21;
  } else if (version == "2.2") {
    layout = TLayout::Version22;
  } else if (version != "2.0" && version != "2D3D.1") {
    walk.Fail(codes::BadVersion, ": the version '" + std::string(version) + "' in '" + text +
                                     "' is not 2.0, 2.1 or 2.2");
  }
  std::string_view transport = Word(text, next);
  if (transport != "SOLUTE" && transport != "ENERGY")
    walk.Fail(codes::BadKeyword, ": the model string '" + text +
                                     "' has neither SOLUTE nor ENERGY where the transport stands");
  return layout;
}

}  // namespace zelvane::reader
